/*
 * Turns the day list's command-line words into a command, or nothing. No words give today's day
 * sheet, and one word must be a date and gives that day's sheet. Two words must be the CSV switch
 * then a month, giving that month's CSV with today kept as its date. Any other count or form gives
 * nothing.
 */
#include "lister/arguments.h"

namespace {

// Only these three exact spellings count, so "/Csv" or "-CSV" are not the switch.
bool IsCsvSwitch(const std::string& argument) {
  return argument == "/csv" || argument == "/CSV" || argument == "-csv";
}

}  // namespace

std::optional<ListCommand> ParseArguments(const std::vector<std::string>& arguments,
                                          const CivilDate& today) {
  if (arguments.empty())
    return ListCommand{ListCommand::Kind::day_sheet, today, MonthOf(today)};
  if (arguments.size() == 1) {
    if (const auto date = ParseDate(arguments[0]))
      return ListCommand{ListCommand::Kind::day_sheet, *date, MonthOf(*date)};
    return std::nullopt;
  }
  // A second word that is not a month falls through to nothing, the same as a wrong switch.
  if (arguments.size() == 2 && IsCsvSwitch(arguments[0])) {
    if (const auto month = ParseMonth(arguments[1]))
      return ListCommand{ListCommand::Kind::month_csv, today, *month};
  }
  return std::nullopt;
}
