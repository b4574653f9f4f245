// Month-end archiving without a window: the date a registration is for, the
// switch file, and the archive step before a record is appended, over the
// program's state and a simulated drive C.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/check_boxes.h"
#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "registration/calendar.h"
#include "registration/file_entry.h"
#include "registration/record_lines.h"
#include "startup/month_option.h"
#include "tests/unit/recorded_notices.h"

namespace {

namespace fs = std::filesystem;
using Boxes = std::vector<std::string>;

// Short builder so the case tables stay readable.
sys::Date D(int year, int month, int day) {
  return sys::Date{year, month, day};
}

// NextDateOnDay gives the first date on or after today whose day of the month is `day`, skipping
// months too short to have it; e.g. today 2026-01-31 with day 30 passes February, which has no
// 30th, and lands on 2026-03-30.
TEST(MonthArchive, TheDateOfARegistrationIsTheFirstWithItsDayFromToday) {
  struct Case {
    sys::Date today;
    int day;
    sys::Date date;
  };
  const Case cases[] = {
      // The last day of a month of 28 days.
      {D(2026, 2, 28), 28, D(2026, 2, 28)},
      {D(2026, 2, 28), 1, D(2026, 3, 1)},
      {D(2026, 2, 28), 29, D(2026, 3, 29)},
      {D(2026, 2, 28), 31, D(2026, 3, 31)},
      // Of 29 days, in a leap year; the 29th is there the day before.
      {D(2028, 2, 29), 29, D(2028, 2, 29)},
      {D(2028, 2, 29), 30, D(2028, 3, 30)},
      {D(2028, 2, 29), 1, D(2028, 3, 1)},
      {D(2028, 2, 28), 29, D(2028, 2, 29)},
      {D(2100, 2, 28), 29, D(2100, 3, 29)},  // no leap year
      {D(2000, 2, 28), 29, D(2000, 2, 29)},  // a leap year
      // Of 30 days: a 31 is in the next month that has one.
      {D(2026, 11, 30), 30, D(2026, 11, 30)},
      {D(2026, 11, 30), 31, D(2026, 12, 31)},
      {D(2026, 11, 29), 31, D(2026, 12, 31)},
      {D(2026, 11, 30), 1, D(2026, 12, 1)},
      // Of 31 days: a 30 after January's end skips February.
      {D(2026, 1, 31), 31, D(2026, 1, 31)},
      {D(2026, 1, 31), 30, D(2026, 3, 30)},
      {D(2026, 1, 31), 29, D(2026, 3, 29)},
      {D(2026, 1, 31), 28, D(2026, 2, 28)},
      {D(2026, 8, 31), 30, D(2026, 9, 30)},
      {D(2026, 9, 1), 31, D(2026, 10, 31)},
      // December into January.
      {D(2026, 12, 31), 1, D(2027, 1, 1)},
      {D(2026, 12, 31), 2, D(2027, 1, 2)},
      {D(2026, 12, 31), 31, D(2026, 12, 31)},
      {D(2026, 12, 5), 3, D(2027, 1, 3)},
      // Later in the month.
      {D(2026, 4, 15), 20, D(2026, 4, 20)},
      {D(2026, 4, 15), 31, D(2026, 5, 31)},
  };
  // Dates are compared through DateText so a failure prints readable dates and the case that
  // failed.
  for (const Case& c : cases) {
    const sys::Date date = NextDateOnDay(c.today, c.day);
    EXPECT_EQ(DateText(date), DateText(c.date)) << DateText(c.today) << " day " << c.day;
  }
}

TEST(MonthArchive, DatesAreWrittenAndReadAsYearMonthDay) {
  struct Case {
    const char* text;
    std::optional<sys::Date> date;
  };
  // Only a four-digit year, two-digit month and two-digit day joined by hyphens parse, with
  // nothing after, and the date must exist: 2026-02-29 fails because 2026 has no February 29th.
  const Case cases[] = {
      {"2026-12-05", D(2026, 12, 5)}, {"2028-02-29", D(2028, 2, 29)}, {"0001-01-01", D(1, 1, 1)},
      {"2026-02-29", std::nullopt},   {"2026-13-01", std::nullopt},   {"2026-00-10", std::nullopt},
      {"2026-1-05", std::nullopt},    {"2026-12-5", std::nullopt},    {"2026/12/05", std::nullopt},
      {"2026-12-05x", std::nullopt},  {"+026-12-05", std::nullopt},   {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto date = ParseDate(c.text);
    ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
    if (date) {
      // A parsed text prints back identical, so the zero padding of "0001-01-01" survives the
      // round trip.
      EXPECT_EQ(DateText(*date), c.text);
    }
  }
  // MonthText keeps the year and the zero-padded month only; it names the month folders of the
  // archive.
  EXPECT_EQ(MonthText(D(2026, 3, 9)), "2026-03");
}

class MonthArchiveOnADrive : public ::testing::Test {
 protected:
  // The members are declared in the order root, drive, use, so MakeRoot runs first and the drive
  // is built on its directory. The three data folders are made before any rule touches them.
  MonthArchiveOnADrive() : root(MakeRoot()), drive(root), use(drive) {
    drive.make_directories("C:\\KOV0");
    drive.make_directories("C:\\KOV");
    drive.make_directories("C:\\KOV2");
    // Schedule position 2 holds the 5th, matching TodayDate below, so day box 0 is slot 5.
    SetSchedule({3, 5, 10, 12, 20, 25}, 2);  // today is the 5th
    state.TodayDate = D(2026, 12, 5);
    state.EditOption = ProgramState::edit_option_on;
    state.MonthArchive = 1;
    // TopList index 0 is left empty; name box 0 picks index 1.
    state.TopList = {"", "山田", "佐藤"};
  }
  // Each test's temporary drive root is deleted with the fixture.
  ~MonthArchiveOnADrive() override { fs::remove_all(root); }

  static fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "month-XXXXXX").string();
    // EXPECT rather than ASSERT, because this static helper must return a value; a failure is
    // recorded and the path is still returned.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }

  void SetSchedule(const std::vector<int>& days, int today_position) {
    // Schedule is read from index 1: index 0 stays 0 and days[i] goes to i + 1. With {3, 5, 10,
    // 12, 20, 25} and position 2, Schedule[2] is 5.
    state.Schedule.fill(0);
    for (std::size_t i = 0; i < days.size(); ++i)
      state.Schedule[i + 1] = days[i];
    state.ScheduleCount = static_cast<int>(days.size());
    state.TodayPosition = today_position;
  }

  // Files an entry for the morning of the day box (0 today, 1 and 2 the
  // next entries of the schedule).
  void Register(int day_box, const std::string& number, int half_day = check_box::morning) {
    // Every tick is cleared first, so ticks left by an earlier call cannot make two boxes of one
    // group count. The first name box is always ticked.
    state.CheckState.fill(0);
    state.CheckState[half_day] = 1;
    state.CheckState[check_box::first_day + day_box] = 1;
    state.CheckState[check_box::first_name] = 1;
    state.NumberText = number;
    FileEntry(state, notices);
  }

  // The last write date is set after the write; the archive step falls back on it when no valid
  // kept date exists.
  void WriteWithDate(const std::string& path, const std::string& bytes, const sys::Date& date) {
    drive.write_file(path, bytes);
    drive.set_last_write_date(path, date);
  }

  // An absent file reads as "<missing>", so absence is compared like any other content.
  std::string Read(const std::string& path) { return drive.read_file(path).value_or("<missing>"); }

  fs::path root;
  sim::Drive drive;
  sim::UseDrive use;
  ProgramState state;
  RecordedNotices notices;
};

// Two records, the content a slot file holds before a month-end check moves it.
const std::string old_records =
    FormatRecord("1", "山田", "----") + FormatRecord("2", "佐藤", "----");
const std::string old_backup = "old backup\r\n";

TEST_F(MonthArchiveOnADrive, TheDateHeldDecidesWhetherTheSlotFileMoves) {
  // As the cases show, the date a slot file is for is its kept date in XXX5.DEZ, or, when none can
  // be read, the next date on its day from its last write. If that date is before today, the slot
  // file and its backup move under C:\KOVARC\<that month>. Written 2026-11-06 with no kept date,
  // slot 5 is for 2026-12-05, which is today, so it stays.
  struct Case {
    const char* what;
    std::optional<std::string> dates;  // C:\KOV0\XXX5.DEZ before
    sys::Date written;                 // the slot file's last write
    const char* archive;               // where it goes; nullptr: it stays
    const char* position;
    const char* dates_after;
  };
  // clang-format off
  const Case cases[] = {
      {"kept date of last month", "5 2026-11-05\r\n", D(2026, 12, 1),
       "C:\\KOVARC\\2026-11", " 1 番目 です |登録 は ", "5 2026-12-05\r\n"},
      {"kept date of last year", "5 2025-12-05\r\n10 2026-11-10\r\n", D(2026, 12, 1),
       "C:\\KOVARC\\2025-12", " 1 番目 です |登録 は ", "5 2026-12-05\r\n10 2026-11-10\r\n"},
      {"kept date of today", "5 2026-12-05\r\n", D(2026, 11, 5),
       nullptr, " 3 番目 です |登録 は ", "5 2026-12-05\r\n"},
      {"kept date later than today's (the clock went back)", "5 2027-01-05\r\n", D(2026, 12, 1),
       nullptr, " 3 番目 です |登録 は ", "5 2027-01-05\r\n"},
      {"no kept date, written last month on the day", std::nullopt, D(2026, 11, 5),
       "C:\\KOVARC\\2026-11", " 1 番目 です |登録 は ", "5 2026-12-05\r\n"},
      {"no kept date, written on the 6th of last month, for today", std::nullopt, D(2026, 11, 6),
       nullptr, " 3 番目 です |登録 は ", "5 2026-12-05\r\n"},
      {"no kept date, written today", "10 2026-12-10\r\n", D(2026, 12, 5),
       nullptr, " 3 番目 です |登録 は ", "5 2026-12-05\r\n10 2026-12-10\r\n"},
      {"a kept date that is no date: the last write decides", "5 2026-11-31\r\n", D(2026, 10, 5),
       "C:\\KOVARC\\2026-10", " 1 番目 です |登録 は ", "5 2026-12-05\r\n"},
      {"a table not written by the program", "x\r\n5 2026-11-05 7\r\n", D(2026, 12, 2),
       nullptr, " 3 番目 です |登録 は ", "5 2026-12-05\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The data folders and any archive are rebuilt for each case, so no case sees files left by
    // another.
    drive.remove_tree("C:\\KOV");
    drive.remove_tree("C:\\KOV2");
    drive.make_directories("C:\\KOV");
    drive.make_directories("C:\\KOV2");
    if (fs::exists(root / "KOVARC"))
      drive.remove_tree("C:\\KOVARC");
    // Writing and then deleting makes sure the dates file is absent in the nullopt cases, even
    // when an earlier case left one.
    drive.write_file("C:\\KOV0\\XXX5.DEZ", c.dates.value_or(""));
    if (!c.dates)
      drive.delete_file("C:\\KOV0\\XXX5.DEZ");
    WriteWithDate("C:\\KOV\\5.txt", old_records, c.written);
    drive.write_file("C:\\KOV2\\5.txt", old_backup);
    // The dates held in the state are cleared so each case starts from what is on the drive.
    state.SlotDates = {};
    notices.boxes.clear();

    Register(0, "77");

    // An archived slot starts empty, so the entry is the first; otherwise the two old records stay
    // before it and it is the third.
    EXPECT_EQ(notices.boxes, Boxes{c.position});
    EXPECT_EQ(Read("C:\\KOV0\\XXX5.DEZ"), c.dates_after);
    const std::string record = FormatRecord("77", "山田", "----");
    // An archived slot keeps the KOV and KOV2 layout under its month folder; the new slot file
    // holds only the new record, and no backup is left in C:\KOV2.
    if (c.archive) {
      EXPECT_EQ(Read(std::string(c.archive) + "\\KOV\\5.txt"), old_records);
      EXPECT_EQ(Read(std::string(c.archive) + "\\KOV2\\5.txt"), old_backup);
      EXPECT_EQ(Read("C:\\KOV\\5.txt"), record);
      EXPECT_EQ(Read("C:\\KOV2\\5.txt"), "<missing>");
    } else {
      EXPECT_FALSE(fs::exists(root / "KOVARC"));
      EXPECT_EQ(Read("C:\\KOV\\5.txt"), old_records + record);
      EXPECT_EQ(Read("C:\\KOV2\\5.txt"), old_backup);
    }
  }
}

TEST_F(MonthArchiveOnADrive, TheLastDayOfAMonthRegistersForTheNextTwoDaysOfTheNext) {
  // The schedule goes on into December: both next entries are December's.
  SetSchedule({28, 29, 30, 1, 2, 3}, 3);
  state.TodayDate = D(2026, 11, 30);
  // Slot files 1 and 2 were last written in November, on their own days, so they are for November
  // dates before today and move to 2026-11. Slot 30, written today, stays.
  WriteWithDate("C:\\KOV\\1.txt", old_records, D(2026, 11, 1));
  WriteWithDate("C:\\KOV\\2.txt", old_records, D(2026, 11, 2));
  WriteWithDate("C:\\KOV\\30.txt", old_records, D(2026, 11, 30));
  Register(1, "11");
  Register(1, "12");
  Register(2, "21");
  Register(0, "301");
  // Entries 11 and 12 both go to slot 1, which is empty after archiving, so they are first and
  // second. Entry 21 goes to slot 2 and is first. Entry 301 follows the two old records of slot
  // 30.
  EXPECT_EQ(notices.boxes, (Boxes{" 1 番目 です |登録 は ", " 2 番目 です |登録 は ",
                                  " 1 番目 です |登録 は ", " 3 番目 です |登録 は "}));
  EXPECT_EQ(Read("C:\\KOV\\1.txt"),
            FormatRecord("11", "山田", "----") + FormatRecord("12", "山田", "----"));
  EXPECT_EQ(Read("C:\\KOV\\2.txt"), FormatRecord("21", "山田", "----"));
  EXPECT_EQ(Read("C:\\KOV\\30.txt"), old_records + FormatRecord("301", "山田", "----"));
  EXPECT_EQ(Read("C:\\KOVARC\\2026-11\\KOV\\1.txt"), old_records);
  EXPECT_EQ(Read("C:\\KOVARC\\2026-11\\KOV\\2.txt"), old_records);
  // After the registrations the dates file holds one line per slot with the date that slot is now
  // for.
  EXPECT_EQ(Read("C:\\KOV0\\XXX5.DEZ"), "1 2026-12-01\r\n2 2026-12-02\r\n30 2026-11-30\r\n");

  // On December's 1st the day counts on from them.
  ProgramState next = state;
  next.SlotDates = {};
  next.ListCallCount = 0;
  state = next;
  SetSchedule({1, 2, 3, 4, 5, 6}, 1);
  state.TodayDate = D(2026, 12, 1);
  notices.boxes.clear();
  Register(0, "13");
  EXPECT_EQ(notices.boxes, Boxes{" 3 番目 です |登録 は "});
}

TEST_F(MonthArchiveOnADrive, OffChangesNothing) {
  // With the switch off, a slot file and a kept date both of last month are left where they are,
  // and the kept date is not rewritten.
  state.MonthArchive = 0;
  drive.write_file("C:\\KOV0\\XXX5.DEZ", "5 2026-11-05\r\n");
  WriteWithDate("C:\\KOV\\5.txt", old_records, D(2026, 11, 5));
  Register(0, "77");
  EXPECT_EQ(notices.boxes, Boxes{" 3 番目 です |登録 は "});
  EXPECT_EQ(Read("C:\\KOV\\5.txt"), old_records + FormatRecord("77", "山田", "----"));
  EXPECT_EQ(Read("C:\\KOV0\\XXX5.DEZ"), "5 2026-11-05\r\n");
  EXPECT_FALSE(fs::exists(root / "KOVARC"));
}

TEST_F(MonthArchiveOnADrive, TheSwitchFile) {
  struct Case {
    // The cases show the rule: with no file the switch is off and nothing is shown. A first word
    // that reads as 0 or 1, leading zeros and spaces and further words allowed, sets it. Anything
    // else, an empty file, trailing letters or a number too large, turns it off with a notice.
    std::optional<std::string> file;
    int on;
    bool told;
  };
  const Case cases[] = {
      {std::nullopt, 0, false}, {"0\r\n", 0, false},    {"1\r\n", 1, false},
      {"1", 1, false},          {" 1 2\r\n", 1, false}, {"01\r\n", 1, false},
      {"2\r\n", 0, true},       {"-1\r\n", 0, true},    {"on\r\n", 0, true},
      {"1x\r\n", 0, true},      {"", 0, true},          {"99999999999\r\n", 0, true},
  };
  for (const Case& c : cases) {
    if (c.file)
      drive.write_file("C:\\KOV0\\MIRMONTH.txt", *c.file);
    else if (drive.read_file("C:\\KOV0\\MIRMONTH.txt"))
      drive.delete_file("C:\\KOV0\\MIRMONTH.txt");
    // Seeding 7 proves that each case writes the field rather than leaving it alone.
    state.MonthArchive = 7;
    notices.boxes.clear();
    ReadMonthOption(state, notices);
    EXPECT_EQ(state.MonthArchive, c.on) << c.file.value_or("no file");
    EXPECT_EQ(
        notices.boxes,
        c.told ? Boxes{"MIRMONTH.txt は 0 か 1 です。月末の整理はしません|MIRMONTH"} : Boxes{})
        << c.file.value_or("no file");
  }
  // Without the file nothing is opened: a fault set for the next open is
  // still waiting.
  drive.delete_file("C:\\KOV0\\MIRMONTH.txt");
  // The fault waits for the next open; if it is still pending afterwards, the missing switch file
  // was never opened.
  sim::Fault next_open;
  next_open.op = sim::DriveOp::open;
  drive.add_fault(next_open);
  ReadMonthOption(state, notices);
  EXPECT_EQ(drive.pending_faults().size(), 1u);
  drive.clear_faults();

  // A switch that is there but cannot be read is told, and is off.
  drive.write_file("C:\\KOV0\\MIRMONTH.txt", "1\r\n");
  // The file exists but its open fails, which is told and handled like a bad value.
  sim::Fault unreadable;
  unreadable.op = sim::DriveOp::open;
  drive.add_fault(unreadable);
  notices.boxes.clear();
  ReadMonthOption(state, notices);
  EXPECT_EQ(state.MonthArchive, 0);
  EXPECT_EQ(notices.boxes, Boxes{"MIRMONTH.txt は 0 か 1 です。月末の整理はしません|MIRMONTH"});
}

}  // namespace
