#pragma once
// The state that several parts of the program share, made fresh at every
// start of the program.
#include <array>
#include <string>

struct ProgramState {
  // Screen class 1 to 3, and the placing of the name labels.
  int ScreenClass = 0;
  int ListLeft = 0;
  int ListStep = 0;

  // Selection state, one entry per check box, indexed 1 to 17.
  std::array<int, 18> CheckState{};

  // Day options that may not stay ticked.
  int Day2Blocked = 0;
  int Day3Blocked = 0;

  // The day schedule: entries indexed from 1; today's day of the month and
  // the index of its entry (0 until found).
  static constexpr int max_schedule = 37;
  std::array<int, max_schedule + 1> Schedule{};
  int ScheduleCount = 0;
  int Today = 0;
  int TodayPosition = 0;

  // Lock state of the exit: 0 built-in code, 999 password file, 1 locked.
  int LockState = 0;

  // The top list: entries 1 to 12 are the names, entry 0 is always empty.
  std::array<std::string, 13> TopList;

  // The entry being registered.
  std::string EntryText;
};
