#pragma once
// The day list's command line: nothing for today's sheet, a date for another
// day's, or /csv and a month.
#include <optional>
#include <string>
#include <vector>

#include "daylist/calendar.h"

struct ListCommand {
  enum class Kind { day_sheet, month_csv };
  Kind kind = Kind::day_sheet;
  CivilDate date;    // the day sheet's
  CivilMonth month;  // the CSV's
};

// Nothing when the arguments are none of these.
std::optional<ListCommand> ParseArguments(const std::vector<std::string>& arguments,
                                          const CivilDate& today);
