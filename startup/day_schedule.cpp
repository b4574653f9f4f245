/*
 * Reads the day-of-month schedule and locates today in it to label the three day boxes.
 * ReadDaySchedule must run first, because it fills Schedule from index 1 and sets ScheduleCount,
 * which FindToday then scans. Every failure shows a box and calls Stop.
 */
#include "startup/day_schedule.h"

#include <string>

#include "core/control_file.h"
#include "core/paths.h"
#include "sys/files.h"

namespace {

constexpr int min_entries = 6;
constexpr int first_refused_position = 36;

std::string DayLabel(int day) {
  return std::to_string(day) + " ";
}
// This label stands for a day that cannot be offered.
const std::string not_offered = "DAY ";

}  // namespace

void ReadDaySchedule(ProgramState& state, Notices& notices) {
  // The schedule is never written, so a read-only one is read all the same.
  auto file = sys::File::open(paths::day_schedule, "rt");
  if (!file) {
    notices.OwnerlessBox("FRMDAY.TXTがありません ", "SETUP ERROR");
    notices.Stop();
  }
  int count = 0;
  bool malformed = false;
  // Reading stops at the first word that is not a number. The count can go one past max_schedule,
  // so the check below refuses a file that is too long.
  while (auto word = NextWord(*file)) {
    auto number = ParseWholeNumber(*word);
    if (!number) {
      malformed = true;
      break;
    }
    ++count;
    if (count <= ProgramState::max_schedule)
      state.Schedule[count] = number->value;
    if (count > ProgramState::max_schedule)
      break;
  }
  state.ScheduleCount = count;
  if (malformed || count < min_entries || count > ProgramState::max_schedule) {
    notices.OwnerlessBox("FRMDAY.TXTがありません", "SETUP ERROR-DATA");
    notices.Stop();
  }
  file->close();
}

DayLabels FindToday(ProgramState& state, Notices& notices) {
  state.TodayPosition = 0;
  // If Today appears more than once, the last match is kept. Every entry must lie from 1 to 31,
  // and a schedule that reaches 36 entries is refused.
  for (int i = 1; i <= state.ScheduleCount; ++i) {
    if (state.Schedule[i] == state.Today)
      state.TodayPosition = i;
    if (state.Schedule[i] > 31 || state.Schedule[i] < 1) {
      NamedErrorBox(notices, "範囲");
      notices.Stop();
    }
    if (i >= first_refused_position) {
      notices.Box("FRMDAY", "SETUP ERROR-DATA");
      notices.Stop();
    }
  }
  if (state.TodayPosition == 0) {
    notices.Box("NOT FIND DAY", std::to_string(state.ScheduleCount + 1) + " ");
    notices.Stop();
  }

  const int position = state.TodayPosition;
  // Remaining counts the entries after today. For example, with 10 entries and today at 9,
  // remaining is 1, so the labels are today, DAY, DAY. The branch for three or more leaves
  // Day2Blocked and Day3Blocked as they were.
  const int remaining = state.ScheduleCount - position;
  DayLabels labels;
  if (remaining >= 3) {
    for (int d = 0; d < 3; ++d)
      labels[d] = DayLabel(state.Schedule[position + d]);
  } else if (remaining == 0) {
    notices.Box("ERROR", " DAY-RANGE");
    notices.Stop();
  } else if (remaining == 1) {
    state.Day2Blocked = 1;
    state.Day3Blocked = 1;
    labels[0] = DayLabel(state.Schedule[position]);
    labels[1] = not_offered;
    labels[2] = not_offered;
  } else {
    state.Day2Blocked = 0;
    state.Day3Blocked = 1;
    labels[0] = DayLabel(state.Schedule[position]);
    labels[1] = DayLabel(state.Schedule[position + 1]);
    labels[2] = not_offered;
  }
  return labels;
}
