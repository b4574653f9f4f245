/*
 * Works out which dates a day sheet covers by running the registration's schedule rules on a fresh
 * ProgramState with a KeptNotices. When a rule stops, the kept box text is turned into a
 * ListFault. Order matters: ReadDaySchedule fills the schedule, Today is set from the requested
 * date, and only then can FindToday set TodayPosition.
 */
#include "daylist/sheet_days.h"

#include "core/program_state.h"
#include "daylist/kept_notices.h"
#include "daylist/list_fault.h"
#include "registration/calendar.h"
#include "startup/day_schedule.h"

namespace {

// What the registration window would have said, in the list's terms.
FaultKind FaultOfFinding(const KeptNotices& notices) {
  if (notices.text() == "NOT FIND DAY")
    return FaultKind::not_in_schedule;
  if (notices.caption() == " DAY-RANGE")
    return FaultKind::last_in_schedule;
  return FaultKind::schedule_data;
}

}  // namespace

// The date a registration for this day is for, as VELKORIN's month-end
// archive counts it.
CivilDate ScheduledDate(const CivilDate& from, int day) {
  const sys::Date date = NextDateOnDay(sys::Date{from.year, from.month, from.day}, day);
  return CivilDate{date.year, date.month, date.day};
}

std::vector<CivilDate> SheetDays(const CivilDate& date) {
  ProgramState state;
  KeptNotices notices;
  try {
    ReadDaySchedule(state, notices);
  } catch (const KeptNotices::Stopped&) {
    // Only a stop captioned "SETUP ERROR" counts as a missing schedule; any other stop while
    // reading counts as bad schedule data.
    const bool missing = notices.caption() == "SETUP ERROR";
    throw ListFault{missing ? FaultKind::no_schedule : FaultKind::schedule_data, ""};
  }
  state.Today = date.day;
  try {
    FindToday(state, notices);
  } catch (const KeptNotices::Stopped&) {
    throw ListFault{FaultOfFinding(notices), IsoDate(date)};
  }
  // Offset 0, the requested day, is never blocked; offsets 1 and 2 follow the blocked flags, so a
  // sheet has one to three dates. Each date comes from the schedule entry that many places after
  // today's, turned into a date by ScheduledDate.
  const int blocked[] = {0, state.Day2Blocked, state.Day3Blocked};
  std::vector<CivilDate> days;
  for (int offset = 0; offset < 3; ++offset) {
    if (blocked[offset] == 0)
      days.push_back(ScheduledDate(date, state.Schedule[state.TodayPosition + offset]));
  }
  return days;
}
