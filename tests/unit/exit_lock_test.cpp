// The exit-code entry and the exit lock: what Close makes of the exit-code
// field, and how the close check judges the code, on a simulated drive C
// for the backup replay that it runs first.
#include "startup/exit_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "registration/record_file.h"
#include "registration/record_lines.h"
#include "startup/exit_code_entry.h"
#include "tests/unit/drive_fixture.h"
#include "tests/unit/recorded_notices.h"

namespace {

namespace fs = std::filesystem;

// Box texts the exit-code entry raises: one when the field is empty, one for each non-digit byte,
// and one when the number is too large.
const std::string no_input = "入力ERROR|未入力l";
const std::string non_digit = "入力ERROR|数字のみl";
const std::string too_large = "入力ERROR|SIZEl";

// Each case gives the field as read, the boxes expected, what ExitCodeText and EnteredCode hold
// afterwards, and what TakeExitCode returns (false only for an empty field).
TEST(ExitCode, WhatCloseTakesFromTheField) {
  struct Case {
    std::string read;
    std::vector<std::string> boxes;
    std::string text;
    int code;
    bool had_text;
  };
  // The table shows that leading zeros are kept in the text but not in the code, that a space at
  // either end counts as a non-digit, and that 9999998 is the largest code accepted. Any rejection
  // clears the text and sets the code to 0.
  const Case cases[] = {
      {"", {no_input}, "", 0, false},
      {"586", {}, "586", 586, true},
      {"000586", {}, "000586", 586, true},
      {"0", {}, "0", 0, true},
      {"12a4b", {non_digit, non_digit}, "", 0, true},
      {" 586", {non_digit}, "", 0, true},
      {"586 ", {non_digit}, "", 0, true},
      {"abc", {non_digit, non_digit, non_digit}, "", 0, true},
      {"あ", {non_digit, non_digit}, "", 0, true},  // two bytes, two boxes
      {"9999998", {}, "9999998", 9999998, true},
      {"9999999", {too_large}, "", 0, true},
      {"10000000", {too_large}, "", 0, true},
      {"999999999999", {too_large}, "", 0, true},
      {"4294967882", {too_large}, "", 0, true},  // 586 more than 2 to the 32nd
  };
  for (const Case& c : cases) {
    ProgramState state;
    // Starting from a nonzero code shows that every case overwrites it, including rejected ones,
    // which leave 0 rather than the earlier code.
    state.EnteredCode = 1234;  // the code of an earlier Close
    RecordedNotices notices;
    EXPECT_EQ(TakeExitCode(state, c.read, notices), c.had_text) << c.read;
    EXPECT_EQ(notices.boxes, c.boxes) << c.read;
    EXPECT_EQ(state.ExitCodeText, c.text) << c.read;
    EXPECT_EQ(state.EnteredCode, c.code) << c.read;
  }
}

// The data directories must exist so that the backup replay run by JudgeClose can copy into
// C:\KOV2.
class ExitLock : public DriveFixture {
 protected:
  ExitLock() { MakeDataDirectories(); }
};

// The table shows these rules. Unarmed, only not_armed is answered and nothing is reset. An
// accepted code copies the entered code into ExpectedCode and zeroes RegisterCount. A wrong code,
// including 0, moves to lock_locked, zeroes the expected code and password, and forgets the entry
// texts. Any state other than the built-in and password-file ones also answers locked and clears
// the entered code, but keeps RegisterCount.
TEST_F(ExitLock, JudgesTheCodeByTheLockState) {
  constexpr int builtin = ProgramState::lock_builtin_code;
  constexpr int password_file = ProgramState::lock_password_file;
  constexpr int locked = ProgramState::lock_locked;
  struct Case {
    const char* what;
    int lock_state, armed, entered, password;
    CloseAnswer answer;
    int lock_after, expected_after, password_after, entered_after, register_count_after;
    bool entry_forgotten;
  };
  // The expected code starts at 77, and two registrations are counted; the
  // drive holds no backup list, so the replay has nothing to do.
  const Case cases[] = {
      {"not armed", builtin, 0, 586, 0, CloseAnswer::not_armed, builtin, 77, 0, 586, 2, false},
      {"not armed, password", password_file, 0, 1234, 1234, CloseAnswer::not_armed, password_file,
       77, 1234, 1234, 2, false},
      {"built-in code", builtin, 1, 586, 0, CloseAnswer::right_code, builtin, 586, 0, 586, 0,
       false},
      {"wrong built-in", builtin, 1, 587, 0, CloseAnswer::wrong_code, locked, 0, 0, 587, 0, true},
      {"refused entry", builtin, 1, 0, 0, CloseAnswer::wrong_code, locked, 0, 0, 0, 0, true},
      {"password", password_file, 1, 1234, 1234, CloseAnswer::right_code, password_file, 1234, 1234,
       1234, 0, false},
      {"built-in with a password", password_file, 1, 586, 1234, CloseAnswer::wrong_code, locked, 0,
       0, 586, 0, true},
      {"locked, right code", locked, 1, 1234, 1234, CloseAnswer::locked, locked, 0, 0, 0, 2, true},
      {"locked, built-in", locked, 1, 586, 0, CloseAnswer::locked, locked, 0, 0, 0, 2, true},
      {"any other state locks", 5, 1, 586, 0, CloseAnswer::locked, 5, 0, 0, 0, 2, true},
  };
  // State is rebuilt for each case so that no lock or reset carries into the next. RegisterCount
  // starts at 2 so that its reset, or its survival, is visible.
  for (const Case& c : cases) {
    state = ProgramState{};
    state.LockState = c.lock_state;
    state.CloseArmed = c.armed;
    state.EnteredCode = c.entered;
    state.RegisterCount = 2;
    state.ExitCodeText = "text";
    state.NumberText = "123";
    state.ExitPassword = c.password;
    state.ExpectedCode = 77;
    notices.boxes.clear();

    EXPECT_EQ(JudgeClose(state, notices), c.answer) << c.what;
    EXPECT_EQ(state.LockState, c.lock_after) << c.what;
    EXPECT_EQ(state.ExpectedCode, c.expected_after) << c.what;
    EXPECT_EQ(state.ExitPassword, c.password_after) << c.what;
    EXPECT_EQ(state.EnteredCode, c.entered_after) << c.what;
    EXPECT_EQ(state.RegisterCount, c.register_count_after) << c.what;
    EXPECT_EQ(state.CloseArmed, c.armed) << c.what;  // never set back
    const std::string kept = c.entry_forgotten ? "" : "text";
    EXPECT_EQ(state.ExitCodeText, kept) << c.what;
    EXPECT_EQ(state.NumberText, c.entry_forgotten ? "" : "123") << c.what;
    // No judgement, including a lock, raises a box of its own.
    EXPECT_TRUE(notices.boxes.empty()) << c.what;
  }
}

// Once a wrong code has set lock_locked, the right password is also answered locked, on this check
// and on every later one.
TEST_F(ExitLock, AWrongCodeLocksEveryLaterCheck) {
  state.LockState = ProgramState::lock_password_file;
  state.CloseArmed = 1;
  state.ExitPassword = 1234;
  state.EnteredCode = 4321;
  EXPECT_EQ(JudgeClose(state, notices), CloseAnswer::wrong_code);
  state.EnteredCode = 1234;
  EXPECT_EQ(JudgeClose(state, notices), CloseAnswer::locked);
  EXPECT_EQ(JudgeClose(state, notices), CloseAnswer::locked);
}

// XXX3.DEZ and XXX4.DEZ both name slot 5. With a registration counted, even a refused attempt
// replays: it copies the slot into KOV2 and removes both lists, while RegisterCount stays 1.
TEST_F(ExitLock, EveryAttemptAfterRegistrationsBringsTheBackupsUpToDate) {
  const std::string five = FormatRecord("123", "山田", "abc");
  drive.write_file("C:\\KOV\\5.txt", five);
  drive.write_file("C:\\KOV0\\XXX3.DEZ", "         5 \r\n");
  drive.write_file("C:\\KOV0\\XXX4.DEZ", "         5 \r\n");
  state.RegisterCount = 1;

  // Before Close: refused, but the replay has run, and the registration
  // still counts for the next attempt.
  EXPECT_EQ(JudgeClose(state, notices), CloseAnswer::not_armed);
  // BackupLine is given the record without its final CR LF, which are its last two characters.
  EXPECT_EQ(Read("C:\\KOV2\\5.txt"), BackupLine(five.substr(0, five.size() - 2)));
  EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"), "<missing>");
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "<missing>");
  EXPECT_EQ(state.RegisterCount, 1);

  // Without registrations nothing is copied.
  state.RegisterCount = 0;
  // With RegisterCount 0, a fresh list naming slot 6 must survive untouched and 6.txt must not be
  // copied.
  drive.write_file("C:\\KOV0\\XXX4.DEZ", "         6 \r\n");
  drive.write_file("C:\\KOV\\6.txt", five);
  EXPECT_EQ(JudgeClose(state, notices), CloseAnswer::not_armed);
  EXPECT_EQ(Read("C:\\KOV2\\6.txt"), "<missing>");
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "         6 \r\n");
  EXPECT_TRUE(notices.boxes.empty());
}

TEST_F(ExitLock, ARegistrationAfterARefusedAttemptCountsOnlyItsOwnSlot) {
  struct Case {
    int records_copied;
    int empty_slot;
  };
  // However many records the replay copied, even more than a slot may
  // hold, the next registration into an empty slot is the first there.
  for (const Case& c : {Case{5, 7}, Case{record_limit + 10, 8}}) {
    // In the second case the replay copies record_limit + 10 records, more than a slot may hold.
    std::string records;
    for (int i = 1; i <= c.records_copied; ++i)
      records += FormatRecord(std::to_string(i), "山田", "----");
    drive.write_file("C:\\KOV\\5.txt", records);
    drive.write_file("C:\\KOV0\\XXX4.DEZ", "         5 \r\n");
    state = ProgramState{};
    state.EditOption = ProgramState::edit_option_on;
    state.RegisterCount = 1;
    notices.boxes.clear();
    EXPECT_EQ(JudgeClose(state, notices), CloseAnswer::not_armed);

    // Slots 7 and 8 have no file on the drive, so the registration starts an empty slot.
    state.CurrentSlot = state.SlotNumber = c.empty_slot;
    state.NumberText = "42";
    // The new record is expected first in its slot (position 0) and alone in the file. Its name
    // field is empty because the state was rebuilt.
    EXPECT_TRUE(WriteRecord(state, notices, record_mode_register)) << c.records_copied;
    EXPECT_EQ(state.EntryPosition, 0) << c.records_copied;
    EXPECT_EQ(Read("C:\\KOV\\" + std::to_string(c.empty_slot) + ".txt"),
              FormatRecord("42", "", "----"))
        << c.records_copied;
    EXPECT_TRUE(notices.boxes.empty()) << c.records_copied;
  }
}

}  // namespace
