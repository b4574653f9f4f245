/*
 * Collects the registrations of half-days. For each date and half, it reads every slot file
 * SlotFilesOf names and appends the rows in file order. Files that left lines out are noted in the
 * list's shared left_out.
 */
#include "daylist/day_rows.h"

#include "daylist/slot_sources.h"

namespace {

constexpr int last_day = 31;

HalfDayRows ReadHalfDay(const CivilDate& date, Half half, CivilMonth this_month,
                        std::vector<LeftOut>& left_out) {
  HalfDayRows half_day{date, half, {}};
  for (const std::string& path : SlotFilesOf(date, half, this_month)) {
    SlotContent content = ReadSlotFile(path);
    for (Row& row : content.rows)
      half_day.rows.push_back(std::move(row));
    if (!content.left_out.empty())
      left_out.push_back(std::move(content.left_out));
  }
  return half_day;
}

}  // namespace

ListRows ReadDays(const std::vector<CivilDate>& dates, CivilMonth this_month) {
  ListRows list;
  for (const CivilDate& date : dates) {
    for (Half half : both_halves)
      list.half_days.push_back(ReadHalfDay(date, half, this_month, list.left_out));
  }
  return list;
}

ListRows ReadMonth(CivilMonth month, CivilMonth this_month) {
  ListRows list;
  // Every day from 1 to 31 is tried whatever the month's length, and empty half-days are dropped.
  // So a month yields only the half-days that have rows.
  for (int day = 1; day <= last_day; ++day) {
    const CivilDate date{month.year, month.month, day};
    for (Half half : both_halves) {
      HalfDayRows half_day = ReadHalfDay(date, half, this_month, list.left_out);
      if (!half_day.rows.empty())
        list.half_days.push_back(std::move(half_day));
    }
  }
  return list;
}
