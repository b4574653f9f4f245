// The registration rules on a simulated drive C: the selection groups, slots,
// the record writer, the list files and the backup replay.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "registration/list_files.h"
#include "registration/record_file.h"
#include "registration/record_lines.h"
#include "registration/selection.h"
#include "registration/slot.h"
#include "tests/unit/drive_fixture.h"
#include "tests/unit/recorded_notices.h"

namespace {

namespace fs = std::filesystem;

class Registration : public DriveFixture {
 protected:
  Registration() {
    MakeDataDirectories();
    ScheduleOfTheFifth();
    state.TopList = {"", "山田", "佐藤", "鈴木"};
  }

  // Fills the entry as Register leaves it for the record writer.
  bool Register(int slot, const std::string& number, const std::string& text = "",
                int top_choice = 1) {
    // Both slot fields are set, and RecordCount is zeroed so each call counts the slot file
    // afresh. It returns whether WriteRecord reported the record written.
    state.CurrentSlot = state.SlotNumber = slot;
    state.NumberText = number;
    state.EntryText = text;
    state.TextLength = static_cast<int>(text.size());
    state.TopChoice = top_choice;
    state.RecordCount = 0;
    return WriteRecord(state, notices, record_mode_register);
  }
};

TEST(Selection, OneTickInEachGroup) {
  struct Case {
    std::vector<int> ticked;
    int result;
    int top_choice;
  };
  // Boxes 1 and 2 are the half-days, 3 to 5 the days, and 6 to 17 the names. CheckSelection gives
  // 3 when each group has exactly one tick, and 99 otherwise. TopChoiceOf gives box - 5 for the
  // highest ticked name, e.g. 7 gives 2 in {1, 3, 6, 7}, and 0 with no name, whatever the other
  // groups hold.
  const Case cases[] = {
      {{1, 3, 6}, 3, 1},     {{2, 5, 17}, 3, 12},   {{}, 99, 0},
      {{1, 2, 3, 6}, 99, 1}, {{1, 6}, 99, 1},       {{1, 3, 4, 6}, 99, 1},
      {{1, 3}, 99, 0},       {{1, 3, 6, 7}, 99, 2}, {{3, 6}, 99, 1},
  };
  for (const Case& c : cases) {
    ProgramState state;
    for (int box : c.ticked)
      state.CheckState[box] = 1;
    EXPECT_EQ(CheckSelection(state), c.result) << ::testing::PrintToString(c.ticked);
    EXPECT_EQ(TopChoiceOf(state), c.top_choice) << ::testing::PrintToString(c.ticked);
  }
}

TEST(Slots, PathTables) {
  // Index 0 of both tables is the placeholder "111". Slot d, from 1 to 32, is d.txt, and slot 32 +
  // d is dp.txt, the afternoon file of that day. The backup table has the same layout under KOV2.
  EXPECT_EQ(SlotPaths[0], "111");
  EXPECT_EQ(BackupSlotPaths[0], "111");
  EXPECT_EQ(SlotPaths[1], "c:\\KOV\\1.txt");
  EXPECT_EQ(SlotPaths[32], "c:\\KOV\\32.txt");
  EXPECT_EQ(SlotPaths[33], "c:\\KOV\\1p.txt");
  EXPECT_EQ(SlotPaths[64], "c:\\KOV\\32p.txt");
  EXPECT_EQ(BackupSlotPaths[37], "c:\\KOV2\\5p.txt");
}

TEST_F(Registration, SlotOfTheTickedDayAndHalfDay) {
  struct Case {
    int half_day, day_box, slot;
  };
  // Today is the 5th; the next listed days are the 10th and the 12th.
  const Case cases[] = {{1, 3, 5}, {2, 3, 37}, {1, 4, 10}, {2, 4, 42}, {1, 5, 12}, {2, 5, 44}};
  for (const Case& c : cases) {
    state.CheckState.fill(0);
    state.CheckState[c.half_day] = 1;
    state.CheckState[c.day_box] = 1;
    ComputeSlot(state, notices);
    EXPECT_EQ(state.CurrentSlot, c.slot) << c.half_day << " " << c.day_box;
    EXPECT_EQ(state.SlotNumber, c.slot) << c.half_day << " " << c.day_box;
  }
  // With no position for today, ComputeSlot shows its error and calls Stop, which RecordedNotices
  // turns into the Stopped exception.
  state.TodayPosition = 0;
  EXPECT_THROW(ComputeSlot(state, notices), Stopped);
  EXPECT_EQ(notices.boxes, std::vector<std::string>{"ERROR|dy32"});
}

TEST(RecordLines, FormatAndBackupFormat) {
  // A record is the number right-aligned in 15 columns, two spaces, the name right-aligned in 20
  // bytes, three spaces, the text, two spaces and CRLF. With "山田" taking six bytes here, it is
  // padded by fourteen spaces, after the two-space gap.
  EXPECT_EQ(FormatRecord("123", "山田", "abc"), "            123                山田   abc  \r\n");
  // Fields longer than their width are written whole.
  EXPECT_EQ(FormatRecord("1234567890123456", "ABCDEFGHIJKLMNOPQRST", "x"),
            "1234567890123456  ABCDEFGHIJKLMNOPQRST   x  \r\n");
  // BackupLine turns any run of trailing spaces and tabs into one space before CRLF and keeps the
  // spacing inside the line.
  EXPECT_EQ(BackupLine("            123                山田   abc  "),
            "            123                山田   abc \r\n");
  EXPECT_EQ(BackupLine("  1  a   b c\t "), "  1  a   b c \r\n");
  // A list line is the slot number right-aligned in ten columns, a space and CRLF.
  EXPECT_EQ(ListLine(5), "         5 \r\n");
  EXPECT_EQ(ListLine(64), "        64 \r\n");
}

TEST_F(Registration, RecordsAreLinesThatHoldMoreThanBlanks) {
  struct Case {
    const char* before;
    int position;  // shown to the operator: records before + 1
    const char* after;
  };
  const std::string record = FormatRecord("7", "山田", "----");
  // Only lines holding more than spaces and tabs count as records, and a lone CR or LF also ends a
  // line: "a\rb\r\n" holds two records, so the new one is third.
  const Case cases[] = {
      {"", 1, ""},
      {"a\r\n", 2, "a\r\n"},
      {"\r\n \t \r\n\r\n", 1, "\r\n \t \r\n\r\n"},
      {"1  a   b c d e f  \r\n", 2, "1  a   b c d e f  \r\n"},
      {"a\rb\r\n", 3, "a\rb\r\n"},
      {"a\nb\n", 3, "a\nb\n"},
      // A last line without its line end gets one before the new record.
      {"a\r\nb", 3, "a\r\nb\r\n"},
      {"a\r\n  ", 2, "a\r\n  \r\n"},
  };
  for (const Case& c : cases) {
    drive.write_file("C:\\KOV\\5.txt", c.before);
    EXPECT_TRUE(Register(5, "7"));
    // EntryPosition counts the records before the new one, from zero.
    EXPECT_EQ(state.EntryPosition + 1, c.position) << c.before;
    EXPECT_EQ(Read("C:\\KOV\\5.txt"), c.after + record) << c.before;
  }
  EXPECT_TRUE(notices.boxes.empty());
  // A registration leaves the backup slot file alone.
  EXPECT_EQ(Read("C:\\KOV2\\5.txt"), "<missing>");
}

// Under the fixture's settings text is written as given, and an empty text becomes "----". With
// the edit option off, "----" is written even when text was typed.
TEST_F(Registration, TextOnlyWithTheEditOption) {
  EXPECT_TRUE(Register(5, "1", "abc"));
  EXPECT_TRUE(Register(5, "2", ""));
  state.EditOption = ProgramState::edit_option_off;
  // Top choice 3 picks the fourth TopList entry, and 0 picks the empty first one.
  EXPECT_TRUE(Register(5, "3", "abc", 3));
  EXPECT_TRUE(Register(5, "4", "abc", 0));
  EXPECT_EQ(Read("C:\\KOV\\5.txt"),
            FormatRecord("1", "山田", "abc") + FormatRecord("2", "山田", "----") +
                FormatRecord("3", "鈴木", "----") + FormatRecord("4", "", "----"));
  // The entry is used up.
  EXPECT_EQ(state.NumberText, "");
  EXPECT_EQ(state.EntryText, "");
  EXPECT_EQ(state.TopChoice, 0);
}

TEST_F(Registration, AFullSlotRefusesTheEntry) {
  std::string lines;
  for (int i = 1; i <= 150; ++i)
    lines += FormatRecord(std::to_string(i), "a", "----");
  drive.write_file("C:\\KOV\\10.txt", lines);
  // With 150 records the 151st is still taken, at position 150; the next is refused because the
  // file then holds 151.
  EXPECT_TRUE(Register(10, "151"));
  EXPECT_EQ(state.EntryPosition, 150);
  const std::string full = Read("C:\\KOV\\10.txt");
  EXPECT_FALSE(Register(10, "152"));
  EXPECT_EQ(notices.boxes, std::vector<std::string>{"バックアップできません|EEOR"});
  EXPECT_EQ(Read("C:\\KOV\\10.txt"), full);
  // A refusal leaves the file as it was and resets both counters to 0.
  EXPECT_EQ(state.EntryPosition, 0);
  EXPECT_EQ(state.RecordCount, 0);
}

TEST_F(Registration, ALostRecordIsNeverReportedAsWritten) {
  struct Case {
    sim::DriveOp op;
    int countdown;
    std::vector<std::string> boxes;
    bool stopped;
  };
  // A countdown of n fails the nth operation of that kind. A failure of the first open shows its
  // box and stops the rule; a failure of the second open, or of a write or flush, only shows the
  // record error. In every case the slot file keeps its old content and false is returned.
  const Case cases[] = {
      {sim::DriveOp::open, 1, {"BK0 ERROR|ERROR"}, true},
      {sim::DriveOp::open, 2, {"記録ERRR |FILE"}, false},
      {sim::DriveOp::write, 1, {"記録ERRR |FILE"}, false},
      {sim::DriveOp::flush, 1, {"記録ERRR |FILE"}, false},
  };
  for (const Case& c : cases) {
    drive.write_file("C:\\KOV\\5.txt", "a\r\n");
    notices.boxes.clear();
    drive.add_fault({c.op, c.countdown, sys::Failure::denied, sim::FaultEffect::fail, "test"});
    bool stopped = false;
    bool written = false;
    try {
      written = Register(5, "9");
    } catch (const Stopped&) {
      stopped = true;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(stopped, c.stopped);
    EXPECT_EQ(notices.boxes, c.boxes);
    EXPECT_EQ(Read("C:\\KOV\\5.txt"), "a\r\n");
  }
}

TEST_F(Registration, ListEntriesAreWordsOfTenBytes) {
  drive.write_file("C:\\KOV0\\XXX3.DEZ", "   5 \r\n12345678901 abc -3 7x\r\n");
  auto file = sys::File::open("C:\\KOV0\\XXX3.DEZ", "rt");
  ASSERT_TRUE(file);
  // Words are split on whitespace and cut to ten bytes, each read for a leading integer, so
  // "12345678901" gives 1234567890 and then 1, "abc" gives 0 and "7x" gives 7. The second argument
  // caps how many are returned.
  EXPECT_EQ(ReadListEntries(*file, 100), (std::vector<int>{5, 1234567890, 1, 0, -3, 7}));
  auto again = sys::File::open("C:\\KOV0\\XXX3.DEZ", "rt");
  EXPECT_EQ(ReadListEntries(*again, 2), (std::vector<int>{5, 1234567890}));
}

TEST_F(Registration, TheBackupListNamesEverySlotOnce) {
  struct Step {
    int slot;
    const char* slot_log;
    const char* backup_list;
  };
  // The slot log gains only the run's first slot, while the backup list gains each slot it does
  // not yet name. Registering 5 again changes neither.
  const Step steps[] = {
      {5, "         5 \r\n", "         5 \r\n"},
      {37, "         5 \r\n", "         5 \r\n        37 \r\n"},
      {5, "         5 \r\n", "         5 \r\n        37 \r\n"},
      {10, "         5 \r\n", "         5 \r\n        37 \r\n        10 \r\n"},
  };
  for (const Step& step : steps) {
    state.SlotNumber = step.slot;
    UpdateLists(state, notices, lists_after_register);
    // UpdateLists resets SlotNumber to 0 once the slot is listed.
    EXPECT_EQ(state.SlotNumber, 0);
    EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"), step.slot_log) << step.slot;
    EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), step.backup_list) << step.slot;
  }
  EXPECT_TRUE(notices.boxes.empty());
}

TEST_F(Registration, ListsLeftByAnEarlierRunAreExtended) {
  // The earlier run's slot log ended with a slot that stands before too: that
  // must not keep this run's slots out of the backup list.
  drive.write_file("C:\\KOV0\\XXX3.DEZ", "         5 \r\n         7 \r\n         5 \r\n");
  drive.write_file("C:\\KOV0\\XXX4.DEZ", "         5 \r\n         7 \r\n");
  state.SlotNumber = 10;
  UpdateLists(state, notices, lists_after_register);
  state.SlotNumber = 12;
  UpdateLists(state, notices, lists_after_register);
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"),
            "         5 \r\n         7 \r\n        10 \r\n        12 \r\n");
  EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"),
            "         5 \r\n         7 \r\n         5 \r\n        10 \r\n");
  // A run whose first slot the list already names lists it once.
  ProgramState next_run;
  next_run.SlotNumber = 7;
  UpdateLists(next_run, notices, lists_after_register);
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"),
            "         5 \r\n         7 \r\n        10 \r\n        12 \r\n");
}

TEST_F(Registration, ReplayCopiesEveryListedSlotWhole) {
  // Slot 5 mixes blank lines, a record with a long name, and a last line without a line end.
  const std::string five = "\r\n" + FormatRecord("1", "山田", "a b") + "  \t \r\n" +
                           FormatRecord("2", "ABCDEFGHIJKLMNOPQRST", "----") + "3 x y";
  const std::string five_p = FormatRecord("4", "佐藤", "----");
  drive.write_file("C:\\KOV\\5.txt", five);
  drive.write_file("C:\\KOV\\5p.txt", five_p);
  drive.write_file("C:\\KOV2\\5.txt", "old\r\n");
  drive.write_file("C:\\KOV2\\12.txt", "archived\r\n");  // 12.txt was moved away
  drive.write_file("C:\\KOV0\\XXX3.DEZ", "         5 \r\n");
  drive.write_file("C:\\KOV0\\XXX4.DEZ",
                   "         5 \r\n        37 \r\n        12 \r\n         5 \r\n 0 99 abc\r\n");

  UpdateLists(state, notices, lists_replay);

  EXPECT_TRUE(notices.boxes.empty());
  // Blank lines are dropped, each kept line goes through BackupLine, and the last line gains its
  // line end. Slot 12, whose slot file is gone, keeps its old backup.
  EXPECT_EQ(Read("C:\\KOV2\\5.txt"),
            "              1                山田   a b \r\n"
            "              2  ABCDEFGHIJKLMNOPQRST   ---- \r\n"
            "3 x y \r\n");
  EXPECT_EQ(Read("C:\\KOV2\\5p.txt"), "              4                佐藤   ---- \r\n");
  EXPECT_EQ(Read("C:\\KOV2\\12.txt"), "archived\r\n");
  EXPECT_EQ(Read("C:\\KOV\\12.txt"), "<missing>");
  EXPECT_EQ(Read("C:\\KOV\\5.txt"), five);
  // The placeholder path "111" of index 0 is never written, and both lists are removed after a
  // full replay.
  EXPECT_EQ(Read("111"), "<missing>");
  EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"), "<missing>");
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "<missing>");
  // Only 5, 5p and 12 remain in KOV2.
  EXPECT_TRUE(drive.list("C:\\KOV2").size() == 3u);  // no temporary file is left

  // A registration after the replay starts the lists afresh; the next replay
  // copies it and removes them again.
  drive.write_file("C:\\KOV\\5.txt", five_p);
  state.SlotNumber = 5;
  UpdateLists(state, notices, lists_after_register);
  EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"), "         5 \r\n");
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "         5 \r\n");
  UpdateLists(state, notices, lists_replay);
  EXPECT_EQ(Read("C:\\KOV2\\5.txt"), "              4                佐藤   ---- \r\n");
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "<missing>");
  EXPECT_TRUE(notices.boxes.empty());
}

TEST_F(Registration, AReplayThatFailsKeepsTheOldBackupAndTheLists) {
  struct Case {
    sim::DriveOp op;
    int countdown;
    const char* box;
  };
  // Operations of the replay: open the backup list; for slot 5 the slot
  // file, then the temporary backup (write, flush), then the replace.
  const Case cases[] = {
      {sim::DriveOp::open, 1, "ERROR|ERROR"},    {sim::DriveOp::open, 2, "BK0 ERROR|ERROR"},
      {sim::DriveOp::open, 3, "BKF ERR |EEOR"},  {sim::DriveOp::write, 1, "BKF ERR |EEOR"},
      {sim::DriveOp::flush, 1, "BKF ERR |EEOR"}, {sim::DriveOp::replace, 1, "BKF ERR |EEOR"},
  };
  for (const Case& c : cases) {
    drive.write_file("C:\\KOV\\5.txt", FormatRecord("1", "山田", "----"));
    drive.write_file("C:\\KOV\\6.txt", FormatRecord("2", "山田", "----"));
    drive.write_file("C:\\KOV2\\5.txt", "old\r\n");
    drive.write_file("C:\\KOV2\\6.txt", "old\r\n");
    drive.write_file("C:\\KOV0\\XXX3.DEZ", "         5 \r\n");
    drive.write_file("C:\\KOV0\\XXX4.DEZ", "         5 \r\n         6 \r\n");
    notices.boxes.clear();
    drive.add_fault({c.op, c.countdown, sys::Failure::denied, sim::FaultEffect::fail, "test"});
    UpdateLists(state, notices, lists_replay);
    EXPECT_EQ(notices.boxes, std::vector<std::string>{c.box}) << c.box;
    EXPECT_EQ(Read("C:\\KOV2\\5.txt"), "old\r\n") << c.box;
    EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "         5 \r\n         6 \r\n") << c.box;
    EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"), "         5 \r\n") << c.box;
    EXPECT_EQ(drive.list("C:\\KOV2").size(), 2u) << c.box;
  }
}

// Each operation of a replay over three slots fails in turn, until a replay
// meets no fault: every backup is then its old content or its new one, whole,
// and the lists are gone only when every backup is new.
TEST_F(Registration, EveryOperationOfAReplayFailsInTurn) {
  // Slot 37 is the afternoon file 5p.
  const std::pair<const char*, int> slots[] = {{"5", 5}, {"5p", 37}, {"12", 12}};
  int runs = 0;
  for (sim::DriveOp op : {sim::DriveOp::open, sim::DriveOp::write, sim::DriveOp::flush,
                          sim::DriveOp::replace, sim::DriveOp::remove}) {
    // n names which occurrence of op fails. A fault still pending after the replay means it did
    // fewer than n such operations, so a fresh Drive on the same root is set and the next kind is
    // tried.
    for (int n = 1;; ++n) {
      std::string list;
      for (const auto& [name, slot] : slots) {
        drive.write_file(std::string("C:\\KOV\\") + name + ".txt",
                         FormatRecord(name, "山田", "----"));
        drive.write_file(std::string("C:\\KOV2\\") + name + ".txt", "old\r\n");
        list += ListLine(slot);
      }
      drive.write_file("C:\\KOV0\\XXX3.DEZ", ListLine(5));
      drive.write_file("C:\\KOV0\\XXX4.DEZ", list);
      notices.boxes.clear();
      drive.add_fault({op, n, sys::Failure::denied, sim::FaultEffect::fail, "test"});
      UpdateLists(state, notices, lists_replay);
      if (!drive.pending_faults().empty()) {
        drive = sim::Drive(root);
        break;
      }
      ++runs;
      bool all_new = true;
      for (const auto& [name, slot] : slots) {
        const std::string backup = Read(std::string("C:\\KOV2\\") + name + ".txt");
        // A fresh backup is the record's first 44 bytes, without its two trailing spaces and line
        // end, passed through BackupLine.
        const std::string fresh = BackupLine(FormatRecord(name, "山田", "----").substr(0, 44));
        EXPECT_TRUE(backup == "old\r\n" || backup == fresh) << n << ": " << backup;
        all_new = all_new && backup == fresh;
      }
      const bool lists_gone = Read("C:\\KOV0\\XXX4.DEZ") == "<missing>";
      EXPECT_TRUE(!lists_gone || all_new) << n;
      // The lists are gone exactly when no box was shown, or when the first box names XXX3.DEZ.
      EXPECT_EQ(lists_gone, notices.boxes.empty() || notices.boxes[0] == "XXX3.DEZ|ERROR") << n;
      EXPECT_EQ(drive.list("C:\\KOV2").size(), 3u) << n;  // no temporary file is left
    }
  }
  // More than ten runs shows that faults were actually met across the operation kinds.
  EXPECT_GT(runs, 10);
}

TEST_F(Registration, AReplayWithoutABackupListHasNothingToDo) {
  // With no backup list, the replay shows nothing, removes the slot log and writes no backup.
  drive.write_file("C:\\KOV0\\XXX3.DEZ", "         5 \r\n");
  UpdateLists(state, notices, lists_replay);
  EXPECT_TRUE(notices.boxes.empty());
  EXPECT_EQ(Read("C:\\KOV0\\XXX3.DEZ"), "<missing>");
  EXPECT_TRUE(drive.list("C:\\KOV2").empty());
}

}  // namespace
