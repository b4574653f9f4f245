#pragma once
// The state that several parts of the program share, made fresh at every
// start of the program.
#include <array>
#include <string>

#include "sys/clock.h"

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
  // Today's full date, read with Today.
  sys::Date TodayDate;

  // Month-end archiving (MIRMONTH.txt): 1 on, 0 off. With it on, the date
  // whose registrations each slot's file holds, as this run filed them
  // (year 0 where this run filed none), indexed by slot 0 to 64.
  int MonthArchive = 0;
  std::array<sys::Date, 65> SlotDates{};

  // Lock state of the exit: the built-in code applies, the password file's
  // code applies, or a wrong code has locked the exit for the rest of the run.
  static constexpr int lock_builtin_code = 0;
  static constexpr int lock_password_file = 999;
  static constexpr int lock_locked = 1;
  int LockState = lock_builtin_code;
  // The code from the password file (0 until read), and the code the last
  // close check compared against.
  int ExitPassword = 0;
  int ExpectedCode = 0;

  // The top list: entries 1 to 12 are the names, entry 0 is always empty.
  std::array<std::string, 13> TopList;

  // 11 when the edit option is on, -1 when it is off.
  static constexpr int edit_option_on = 11;
  static constexpr int edit_option_off = -1;
  int EditOption = 0;

  // The entry being registered: the number as read from the number field,
  // checked, and written into the record.
  std::string NumberText;
  int NumberLength = 0;
  std::string EntryText;
  int TextLength = 0;
  int TopChoice = 0;        // 1 to 12: the ticked name box; 0 none
  int SelectionResult = 0;  // 3 valid, 99 not

  // Presses of Register since start or since the last close check.
  int RegisterCount = 0;

  // The record writer's count of the records in a slot file, and the count
  // found before the new record.
  int RecordCount = 0;
  int EntryPosition = 0;

  // Slot number of the registration under way (1 to 64, 0 none), and the
  // slot whose files the record writer works on.
  int SlotNumber = 0;
  int CurrentSlot = 0;

  // Calls of the list-file step in this run.
  int ListCallCount = 0;

  // The exit-code entry: Close has been pressed (never set back), the text
  // read from the exit-code field, and the code Close accepted (0 after a
  // refused entry).
  int CloseArmed = 0;
  std::string ExitCodeText;
  int EnteredCode = 0;
};
