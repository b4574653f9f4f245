#pragma once
// The registrations of half-days, read from the files that hold them: a day
// sheet's days, or every day of a month.
#include <vector>

#include "daylist/calendar.h"
#include "daylist/half_day.h"
#include "daylist/slot_rows.h"

struct HalfDayRows {
  CivilDate date;
  Half half = Half::morning;
  std::vector<Row> rows;  // in the order of the files, each numbered from 1
};

struct ListRows {
  std::vector<HalfDayRows> half_days;
  std::vector<LeftOut> left_out;  // only files that left something out
};

// Both halves of each date, in order.
ListRows ReadDays(const std::vector<CivilDate>& dates, CivilMonth this_month);

// Every day of the month (1 to 31: a schedule may hold a day the month does
// not have), both halves; half-days without a row are left out.
ListRows ReadMonth(CivilMonth month, CivilMonth this_month);
