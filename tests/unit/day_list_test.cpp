// The day list's rules on a simulated drive C: dates, which files hold a
// date, records to rows with the positions the registration announced, rows
// to the page and to the CSV, and whole runs of the program with their faults.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "daylist/calendar.h"
#include "daylist/day_rows.h"
#include "daylist/list_fault.h"
#include "daylist/month_csv.h"
#include "daylist/sheet_days.h"
#include "daylist/sheet_html.h"
#include "daylist/slot_rows.h"
#include "daylist/slot_sources.h"
#include "lister/arguments.h"
#include "lister/run.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "ports/sim/shell_record.h"
#include "registration/record_file.h"
#include "registration/record_lines.h"
#include "tests/unit/recorded_notices.h"

namespace {

namespace fs = std::filesystem;

// Test sources are compiled to Shift-JIS like the program's; what the page
// holds is UTF-8, written here as u8 literals.
std::string Utf8(std::u8string_view text) {
  // Only the type changes, from char8_t to char; the bytes stay as they are, so the page's UTF-8
  // compares byte for byte.
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string Record(const std::string& number, const std::string& name, const std::string& text) {
  return FormatRecord(number, name, text);
}

// A record whose line end is missing, as a hand-edited file may leave it.
std::string WithoutLineEnd(const std::string& record) {
  // Drops the last two bytes, the CR LF that FormatRecord ends a record with.
  return record.substr(0, record.size() - 2);
}

// ---------------------------------------------------------------------------
// Dates.

TEST(DayListCalendar, ParsesDatesThatExist) {
  struct Case {
    const char* text;
    std::optional<CivilDate> date;
  };
  // 2026-02-29 fails because 2026 is not a leap year, while 2024-02-29 passes; the other rejects
  // are a 31st of November, month 13, a one-digit day, slashes, full-width digits, a trailing
  // blank and the empty string.
  const Case cases[] = {
      {"2026-12-05", CivilDate{2026, 12, 5}}, {"2024-02-29", CivilDate{2024, 2, 29}},
      {"2026-02-29", std::nullopt},           {"2026-11-31", std::nullopt},
      {"2026-13-01", std::nullopt},           {"2026-12-5", std::nullopt},
      {"2026/12/05", std::nullopt},           {"２０２６-12-05", std::nullopt},
      {"2026-12-05 ", std::nullopt},          {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDate(c.text), c.date) << c.text;
  // Month 00 and a two-digit year give no month.
  EXPECT_EQ(ParseMonth("2026-12"), (CivilMonth{2026, 12}));
  EXPECT_EQ(ParseMonth("2026-00"), std::nullopt);
  EXPECT_EQ(ParseMonth("26-12"), std::nullopt);
}

TEST(DayListCalendar, WritesTheDateInFull) {
  struct Case {
    CivilDate date;
    const char* written;
  };
  // Each weekday is checked against a known day, e.g. 2026-12-05 is a Saturday (土); the day
  // November lacks keeps its number but gets no weekday.
  const Case cases[] = {
      {{2026, 12, 5}, "2026年12月5日(土)"}, {{2026, 12, 13}, "2026年12月13日(日)"},
      {{2027, 1, 1}, "2027年1月1日(金)"},   {{2024, 2, 29}, "2024年2月29日(木)"},
      {{2000, 1, 1}, "2000年1月1日(土)"},   {{2026, 3, 2}, "2026年3月2日(月)"},
      {{2026, 11, 31}, "2026年11月31日"},  // a day of the schedule the month lacks
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrittenDate(c.date), c.written) << IsoDate(c.date);
  EXPECT_EQ(HalfDayTitle({2026, 12, 5}, Half::afternoon), "2026年12月5日(土) 午後");
}

TEST(DayListCalendar, ReadsTheArguments) {
  const CivilDate today{2026, 12, 13};
  using Kind = ListCommand::Kind;
  struct Case {
    std::vector<std::string> arguments;
    std::optional<Kind> kind;
    CivilDate date;
    CivilMonth month;
  };
  // No argument means today's sheet and a lone date that day's sheet; /csv, in either case, with a
  // month means that month's CSV. /csv alone, an impossible date, /csv with a day and two dates
  // are refused.
  const Case cases[] = {
      {{}, Kind::day_sheet, today, {2026, 12}},
      {{"2026-12-05"}, Kind::day_sheet, {2026, 12, 5}, {2026, 12}},
      {{"/csv", "2026-11"}, Kind::month_csv, today, {2026, 11}},
      {{"/CSV", "2027-01"}, Kind::month_csv, today, {2027, 1}},
      {{"/csv"}, std::nullopt, {}, {}},
      {{"2026-12-32"}, std::nullopt, {}, {}},
      {{"/csv", "2026-11-05"}, std::nullopt, {}, {}},
      {{"2026-12-05", "2026-12-06"}, std::nullopt, {}, {}},
  };
  for (const Case& c : cases) {
    const auto command = ParseArguments(c.arguments, today);
    ASSERT_EQ(command.has_value(), c.kind.has_value()) << c.arguments.size();
    if (!command)
      continue;
    EXPECT_EQ(command->kind, *c.kind);
    // Only the field the kind uses is compared; the cases leave the other at its default.
    if (command->kind == Kind::day_sheet)
      EXPECT_EQ(command->date, c.date);
    else
      EXPECT_EQ(command->month, c.month);
  }
}

// ---------------------------------------------------------------------------
// Record lines.

TEST(DayListRecords, ReadsTheFieldsAsTheRegistrationWritesThem) {
  struct Case {
    const char* number;
    std::string name;
    const char* text;
  };
  // The cases cover seven-digit and zero-padded numbers, an 18-column name and a longer one, texts
  // with commas, quotes, markup and leading blanks, and Shift-JIS characters whose second byte is
  // 0x5C.
  const Case cases[] = {
      {"1", "A", "----"},
      {"1234567", "山田", "----"},
      {"42", "佐藤", "受付済み"},
      {"7", "田中", "a,b"},
      {"8", "ABC", "say \"hi\""},
      {"9", "鈴木", "  two  blanks"},
      {"10", "表示", "ソ能"},  // trail bytes 0x5C
      {"11", std::string(18, 'N'), "----"},
      {"12", std::string(25, 'L') + "長い名前", "x"},
      {"0012", "A", "<b>&amp;</b>"},
  };
  // Each record is formatted, stripped of its CR LF and parsed back; the fields must come out
  // exactly as they went in, padding zeros and inner blanks included.
  for (const Case& c : cases) {
    std::string line = Record(c.number, c.name, c.text);
    line.resize(line.size() - 2);  // without CR LF
    const auto fields = ParseRecord(line);
    ASSERT_TRUE(fields) << line;
    EXPECT_EQ(fields->number, c.number);
    EXPECT_EQ(fields->name, c.name);
    EXPECT_EQ(fields->text, c.text);
  }
}

TEST(DayListRecords, EveryCutOfARecordIsLeftOut) {
  std::string line = Record("1234", "山田", "受付 済み");
  line.resize(line.size() - 2);
  // Every strict prefix, from empty to one byte short, must be rejected, so a write cut off
  // anywhere never yields a row.
  for (std::size_t length = 0; length < line.size(); ++length)
    EXPECT_FALSE(ParseRecord(line.substr(0, length))) << "cut at " << length;
  EXPECT_TRUE(ParseRecord(line));
}

TEST(DayListRecords, LinesOfAnotherLayoutAreLeftOut) {
  // Each line is close to the record layout but off by a column, a letter or a missing field, and
  // must be rejected rather than read loosely.
  const char* const lines[] = {
      "           12A  "
      "               A   ----  ",  // no blanks after the number
      "            12  "
      "               A   ----  ",  // number in 14 columns
      "           12a  "
      "                A   ----  ",
      "       12345678  "
      "                 A   ----  ",  // eight digits
      "           123  "
      "                  A   ----  ",  // name in 19 columns
      "           123  "
      "                A    ----",  // no blanks after the text
      "           123  "
      "                A     ",  // no text
      "                 "
      "                 A   ----  ",  // no number
      "----",
  };
  for (const char* line : lines)
    EXPECT_FALSE(ParseRecord(line)) << line;
}

// ---------------------------------------------------------------------------
// On the simulated drive.

class DayList : public ::testing::Test {
 protected:
  // Each test starts on 2026-12-05 with an empty shell record and the folders KOV0, KOV and KOV2
  // on a fresh temporary drive.
  DayList() : root(MakeRoot()), drive(root), use(drive) {
    sim::environment().today = sys::Date{2026, 12, 5};
    sim::shell_record() = {};
    drive.make_directories("C:\\KOV0");
    drive.make_directories("C:\\KOV");
    drive.make_directories("C:\\KOV2");
  }
  // Undoes the shared simulated state so the next test sees no fixed date and no shell calls from
  // this one.
  ~DayList() override {
    sim::environment().today.reset();
    sim::shell_record() = {};
    fs::remove_all(root);
  }

  static fs::path MakeRoot() {
    // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder; on failure
    // the test records an error but the pattern is still returned.
    std::string pattern = (fs::temp_directory_path() / "daylist-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }

  // Registers through the registration's own writer; returns the position
  // it announced.
  int Register(int slot, const std::string& number, const std::string& text = "") {
    // Sets the state WriteRecord reads: slot, number, name 山田 chosen at index 1, the edit option
    // on, and the text with its byte length. The announced position is EntryPosition plus one.
    state.CurrentSlot = slot;
    state.NumberText = number;
    state.TopList[1] = "山田";
    state.TopChoice = 1;
    state.EditOption = ProgramState::edit_option_on;
    state.EntryText = text;
    state.TextLength = static_cast<int>(text.size());
    EXPECT_TRUE(WriteRecord(state, notices, record_mode_register));
    return state.EntryPosition + 1;
  }

  // Removes a file or a folder with all it holds, when it is there.
  void Remove(const std::string& path) {
    // The kind is looked up first because files and folders are removed by different calls; a
    // missing path is left alone.
    const sim::Location at = drive.locate(path);
    if (at.exists && at.directory)
      drive.remove_tree(path);
    else if (at.exists)
      drive.delete_file(path);
  }

  void Append(const std::string& path, const std::string& bytes) {
    drive.write_file(path, drive.read_file(path).value_or("") + bytes);
  }

  std::string Read(const std::string& path) { return drive.read_file(path).value_or("<missing>"); }

  // Members are built in declaration order: drive needs root built first and use needs drive, so
  // this order must stay.
  fs::path root;
  sim::Drive drive;
  sim::UseDrive use;
  ProgramState state;
  RecordedNotices notices;
};

// The positions of the rows are those the registration announced, whatever
// hand-edits and torn lines lie between the records.
TEST_F(DayList, PositionsAreTheOnesTheRegistrationAnnounced) {
  // One registration follows each entry of before, so before's size is the number of records
  // registered.
  struct Case {
    const char* what;
    std::vector<std::string> before;  // bytes added before each registration
    std::vector<int> left_out;        // positions of lines that give no row
    int blank_lines;
  };
  // A record cut inside its name: number and blanks, then the start of the name, with no line end.
  const std::string torn =
      "           77  "
      "              山";
  // clang-format off
  const Case cases[] = {
      {"150 records", std::vector<std::string>(150), {}, 0},
      {"blank lines between records",
       {"\r\n  \r\n", "", "\t\r\n\r\n", " \r\n", ""}, {}, 3},
      {"a hand-made record without a final line end",
       {WithoutLineEnd(Record("5", "A", "----")), "", ""}, {}, 0},
      {"a record torn where it was cut off, then more",
       {"", torn, "", ""}, {2}, 0},
      {"a record torn after its number",
       {"", "", "           88", ""}, {3}, 0},
      {"a torn start of blanks",
       {"", "          ", ""}, {}, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "c:\\KOV\\5.txt";
    // Each case starts from no file, so lines from the previous case never shift positions.
    Remove(path);
    std::map<std::string, int> announced;
    // Numbers run from 101 upward; odd ones carry a text with a comma and quotes, even ones none.
    int number = 100;
    for (const std::string& bytes : c.before) {
      if (!bytes.empty())
        Append(path, bytes);
      const std::string entry = std::to_string(++number);
      announced[entry] = Register(5, entry, number % 2 ? "メモ, \"x\"" : "");
    }
    const SlotContent content = ReadSlotFile(path);
    ASSERT_TRUE(content.found);
    std::map<std::string, int> listed;
    // Only rows named 山田 are compared, so hand-made records such as the one named A may be rows
    // without being announced.
    for (const Row& row : content.rows) {
      if (row.fields.name == "山田")
        listed[row.fields.number] = row.position;
    }
    EXPECT_EQ(listed, announced);
    EXPECT_EQ(content.left_out.positions, c.left_out);
    EXPECT_EQ(content.left_out.blank_lines, c.blank_lines);
  }
}

TEST_F(DayList, AHandMadeRecordWithoutLineEndIsARow) {
  // The second record lacks its CR LF at the end of the file and must still be a row at position
  // 2, with nothing left out.
  drive.write_file("c:\\KOV\\5.txt",
                   Record("1", "A", "----") + WithoutLineEnd(Record("2", "B", "x")));
  const SlotContent content = ReadSlotFile("c:\\KOV\\5.txt");
  ASSERT_EQ(content.rows.size(), 2u);
  EXPECT_EQ(content.rows[1].position, 2);
  EXPECT_EQ(content.rows[1].fields.number, "2");
  EXPECT_EQ(content.rows[1].fields.text, "x");
  EXPECT_TRUE(content.left_out.empty());
}

TEST_F(DayList, AMissingFileHoldsNoEntriesAndAnUnreadableOneIsAFault) {
  // A missing slot file is no fault: it reads as not found with no rows.
  const SlotContent missing = ReadSlotFile("c:\\KOV\\6.txt");
  EXPECT_FALSE(missing.found);
  EXPECT_TRUE(missing.rows.empty());

  drive.write_file("c:\\KOV\\6.txt", Record("1", "A", "----"));
  // Fails the first open with access denied, so reading the existing file must throw ListFault of
  // kind cannot_read naming the path.
  drive.add_fault({sim::DriveOp::open, 1, sys::Failure::denied, sim::FaultEffect::fail, "test"});
  try {
    ReadSlotFile("c:\\KOV\\6.txt");
    ADD_FAILURE() << "no fault";
  } catch (const ListFault& fault) {
    EXPECT_EQ(fault.kind, FaultKind::cannot_read);
    EXPECT_EQ(fault.detail, "c:\\KOV\\6.txt");
  }
}

// ---------------------------------------------------------------------------
// The schedule and the files of a date.

TEST_F(DayList, TheSheetHasTheDateAndTheNextTwoDaysOfTheSchedule) {
  // Each case is a schedule of day numbers, a date, and either the days the sheet shows or the
  // fault expected.
  struct Case {
    const char* schedule;  // nothing written when null
    CivilDate date;
    std::vector<CivilDate> days;
    std::optional<FaultKind> fault;
  };
  // clang-format off
  const Case cases[] = {
      {"3 5 10 12 20 25\r\n", {2026, 12, 5}, {{2026, 12, 5}, {2026, 12, 10}, {2026, 12, 12}}, {}},
      {"26 28 30 31 1 2 4\r\n", {2026, 12, 30},
       {{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}}, {}},
      {"26 28 30 31 1 2 4\r\n", {2026, 12, 31}, {{2026, 12, 31}, {2027, 1, 1}, {2027, 1, 2}}, {}},
      {"24 25 26 27 28 30 1 2\r\n", {2026, 11, 30}, {{2026, 11, 30}, {2026, 12, 1}}, {}},
      // As the day boxes: the schedule's last day is offered by none.
      {"3 5 10 12 20 25\r\n", {2026, 12, 12}, {{2026, 12, 12}, {2026, 12, 20}}, {}},
      {"3 5 10 12 20 25\r\n", {2026, 12, 20}, {{2026, 12, 20}}, {}},
      {"3 5 10 12 20 25\r\n", {2026, 12, 25}, {}, FaultKind::last_in_schedule},
      {"3 5 10 12 20 25\r\n", {2026, 12, 6}, {}, FaultKind::not_in_schedule},
      {"3 5 10\r\n", {2026, 12, 5}, {}, FaultKind::schedule_data},
      {"3 5 10 12 20 x\r\n", {2026, 12, 5}, {}, FaultKind::schedule_data},
      {"3 5 10 12 20 40\r\n", {2026, 12, 5}, {}, FaultKind::schedule_data},
      {nullptr, {2026, 12, 5}, {}, FaultKind::no_schedule},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The sheet shows the date and the next two scheduled days, following the schedule's order
    // across months: on 2026-12-30 with 30 31 1 it gives 12-30, 12-31 and 2027-01-01; the
    // schedule's last day is never among them, so 12-12 shows only 12 and 20.
    SCOPED_TRACE(c.schedule ? c.schedule : "no schedule");
    // Removed first so the case without a schedule truly has none.
    Remove("C:\\KOV0\\FRMDAY.txt");
    if (c.schedule)
      drive.write_file("C:\\KOV0\\FRMDAY.txt", c.schedule);
    // With no fault thrown the case must expect none; with one, its kind must match.
    try {
      EXPECT_EQ(SheetDays(c.date), c.days);
      EXPECT_FALSE(c.fault);
    } catch (const ListFault& fault) {
      ASSERT_TRUE(c.fault);
      EXPECT_EQ(fault.kind, *c.fault);
    }
  }
}

TEST_F(DayList, TheFilesOfADateAreTheArchivesThenTheLiveFile) {
  // Copies are counted from -2 upward and stop at the first number missing.
  drive.make_directories("C:\\KOVARC\\2026-11\\KOV");
  drive.write_file("C:\\KOVARC\\2026-11\\KOV\\5.txt", "");
  drive.write_file("C:\\KOVARC\\2026-11\\KOV\\5-2.txt", "");
  drive.write_file("C:\\KOVARC\\2026-11\\KOV\\5p.txt", "");
  drive.write_file("C:\\KOVARC\\2026-11\\KOV\\5p-3.txt", "");  // after a gap: not a copy
  drive.make_directories("C:\\KOVARC\\2026-12\\KOV");
  drive.write_file("C:\\KOVARC\\2026-12\\KOV\\1.txt", "");
  // december is the current month passed to SlotFilesOf: dates in it or later list that month's
  // archive files, then the live file in c:\KOV whether or not it exists (2027-01-02 afternoon
  // gives c:\KOV\2p.txt, never written); earlier dates list only archive files found, none for
  // October.
  const CivilMonth december{2026, 12};
  struct Case {
    CivilDate date;
    Half half;
    std::vector<std::string> files;
  };
  // A morning file is named after the day, an afternoon one with p added, as in 5.txt and 5p.txt.
  const Case cases[] = {
      {{2026, 12, 5}, Half::morning, {"c:\\KOV\\5.txt"}},
      {{2026, 12, 5}, Half::afternoon, {"c:\\KOV\\5p.txt"}},
      {{2027, 1, 2}, Half::afternoon, {"c:\\KOV\\2p.txt"}},
      {{2026, 12, 1}, Half::morning, {"C:\\KOVARC\\2026-12\\KOV\\1.txt", "c:\\KOV\\1.txt"}},
      {{2026, 11, 5},
       Half::morning,
       {"C:\\KOVARC\\2026-11\\KOV\\5.txt", "C:\\KOVARC\\2026-11\\KOV\\5-2.txt"}},
      {{2026, 11, 5}, Half::afternoon, {"C:\\KOVARC\\2026-11\\KOV\\5p.txt"}},
      {{2026, 11, 6}, Half::morning, {}},
      {{2026, 10, 5}, Half::morning, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SlotFilesOf(c.date, c.half, december), c.files) << IsoDate(c.date);
}

// ---------------------------------------------------------------------------
// Rows to the page.

class DaySheetPage : public DayList {
 protected:
  // Schedule 3 5 10 12 20 25 makes the sheet for 2026-12-05 cover the 5th, 10th and 12th. The
  // 5th's morning file holds three records with an empty and a blank line before the third; the
  // 10th's afternoon file holds one record, then a torn line.
  DaySheetPage() {
    drive.write_file("C:\\KOV0\\FRMDAY.txt", "3 5 10 12 20 25\r\n");
    drive.write_file("c:\\KOV\\5.txt", Record("1234", "山田", "----") +
                                           Record("22", "佐藤,一郎", "\"急ぎ\" <b>&</b>") +
                                           "\r\n  \r\n" + Record("7", "ABC", " 前後に 空白 "));
    drive.write_file("c:\\KOV\\10p.txt", Record("31", "鈴木", "ソ") + "           9");
  }
};

TEST_F(DaySheetPage, EachHalfDayIsATableInTheOrderOfTheFile) {
  const CivilDate date{2026, 12, 5};
  const std::string page = SheetHtml(date, ReadDays(SheetDays(date), {2026, 12}));
  const auto at = [&](const std::string& text) { return page.find(text); };
  // Rows are numbered by record, not by line: the third record, after the empty and blank lines,
  // is at 3. A text of ---- shows as an empty cell, and quotes, angle brackets and ampersands are
  // escaped while the comma in a name is kept.
  const std::string rows[] = {
      Utf8(u8"<tr><td class=\"position\">1</td><td class=\"number\">1234</td>"
           u8"<td class=\"name\">山田</td><td class=\"text\"></td></tr>"),
      Utf8(u8"<tr><td class=\"position\">2</td><td class=\"number\">22</td>"
           u8"<td class=\"name\">佐藤,一郎</td>"
           u8"<td class=\"text\">&quot;急ぎ&quot; &lt;b&gt;&amp;&lt;/b&gt;</td></tr>"),
      Utf8(u8"<tr><td class=\"position\">3</td><td class=\"number\">7</td>"
           u8"<td class=\"name\">ABC</td><td class=\"text\"> 前後に 空白 </td></tr>"),
  };
  // Each row must appear after the one before, so the table keeps the file's order.
  std::size_t previous = 0;
  for (const std::string& row : rows) {
    ASSERT_NE(at(row), std::string::npos) << row;
    EXPECT_GT(at(row), previous);
    previous = at(row);
  }
  // Titles in order, with their counts; an empty half-day says so.
  const std::string titles[] = {
      Utf8(u8"2026年12月5日(土) 午前<span>3 件</span>"),
      Utf8(u8"2026年12月5日(土) 午後<span>0 件</span>"),
      Utf8(u8"2026年12月10日(木) 午前<span>0 件</span>"),
      Utf8(u8"2026年12月10日(木) 午後<span>1 件</span>"),
      Utf8(u8"2026年12月12日(土) 午前<span>0 件</span>"),
      Utf8(u8"2026年12月12日(土) 午後<span>0 件</span>"),
  };
  // The 10th's afternoon counts 1 although its file also holds a torn line, which makes no row.
  previous = 0;
  for (const std::string& title : titles) {
    ASSERT_NE(at(title), std::string::npos) << title;
    EXPECT_GT(at(title), previous);
    previous = at(title);
  }
  EXPECT_NE(at(Utf8(u8"<td class=\"empty\" colspan=\"4\">登録はありません</td>")),
            std::string::npos);
  // ソ's second Shift-JIS byte is 0x5C; it must reach the page as ソ itself.
  EXPECT_NE(at(Utf8(u8"<td class=\"name\">鈴木</td><td class=\"text\">ソ</td>")),
            std::string::npos);
}

TEST_F(DaySheetPage, ThePageDeclaresItsCharsetAndItsPrintRules) {
  const CivilDate date{2026, 12, 5};
  const std::string page = SheetHtml(date, ReadDays(SheetDays(date), {2026, 12}));
  // rfind from position 0 checks only for a prefix: the page must open with these exact bytes.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\">", 0),
            0u);
  for (const char* rule : {"@page { size: A4", "@media print", "break-after: page",
                           "thead { display: table-header-group; }", "break-inside: avoid"})
    EXPECT_NE(page.find(rule), std::string::npos) << rule;
  EXPECT_EQ(std::count_if(page.begin(), page.end(), [](char c) { return c == '\0'; }), 0);
  // Three days, three sections; each half-day's head is part of its table.
  std::size_t sections = 0;
  // at moves one past each match so the next search finds the next section.
  for (std::size_t at = 0; (at = page.find("<section class=\"day\">", at)) != std::string::npos;
       ++at)
    ++sections;
  EXPECT_EQ(sections, 3u);
  EXPECT_NE(
      page.find(Utf8(u8"<thead>\n<tr><th class=\"title\" colspan=\"4\">2026年12月5日(土) 午前")),
      std::string::npos);
}

TEST_F(DaySheetPage, TheNoteCountsTheLinesLeftOut) {
  const CivilDate date{2026, 12, 5};
  const std::string page = SheetHtml(date, ReadDays(SheetDays(date), {2026, 12}));
  const std::size_t note = page.find("<div class=\"note\">");
  ASSERT_NE(note, std::string::npos);
  // The note follows the last section. For 5.txt only the line of blanks is counted, not the empty
  // one; the torn line in 10p.txt is named by its place, the 2nd line.
  EXPECT_GT(note, page.rfind("</section>"));
  EXPECT_NE(page.find(Utf8(u8"<p>c:\\KOV\\5.txt: 空白だけの行 1 行</p>"), note), std::string::npos);
  EXPECT_NE(page.find(Utf8(u8"<p>c:\\KOV\\10p.txt: 形の合わない記録行 1 行（2 番目）</p>"), note),
            std::string::npos);
}

// ---------------------------------------------------------------------------
// Rows to the CSV.

TEST(DayListCsv, QuotesAsRfc4180Says) {
  struct Case {
    std::string text;
    std::string field;
  };
  // A field is quoted when it holds a comma or a quote or starts or ends with a blank; quotes are
  // doubled and inner blanks need no quotes. A field starting with =, - or @ gets a leading
  // apostrophe, inside the quotes when quoting is also needed. 表, whose second byte is 0x5C, is
  // left as it is.
  const Case cases[] = {
      {"plain", "plain"},     {"山田", "山田"},
      {"a,b", "\"a,b\""},     {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {" lead", "\" lead\""}, {"trail ", "\"trail \""},
      {"in side", "in side"}, {"表", "表"},  // a trail byte 0x5C
      {"=1+1", "'=1+1"},      {"-5", "'-5"},
      {"@x,y", "\"'@x,y\""},  {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST_F(DayList, TheMonthCsvHasAHeaderAndARowARegistration) {
  // The DayList fixture writes no schedule, yet the 31st appears: the month CSV does not need it.
  drive.write_file("c:\\KOV\\5.txt",
                   Record("1234", "山田", "----") + Record("22", "佐藤", "a, \"b\"") + "  \r\n");
  drive.write_file("c:\\KOV\\31p.txt", Record("9", "鈴木", "夜") + "           1");
  drive.make_directories("C:\\KOVARC\\2026-11\\KOV");
  drive.write_file("C:\\KOVARC\\2026-11\\KOV\\5.txt", Record("555", "前月", "----"));
  const std::string csv = MonthCsv(ReadMonth({2026, 12}, {2026, 12}));
  // Rows go by date, then half-day, then position; ---- becomes an empty field. After the rows
  // come a general note row and one note row for each file with lines left out, all in the text
  // column.
  EXPECT_EQ(csv,
            "日付,半日,番目,番号,名前,文字\r\n"
            "2026-12-05,午前,1,1234,山田,\r\n"
            "2026-12-05,午前,2,22,佐藤,\"a, \"\"b\"\"\"\r\n"
            "2026-12-31,午後,1,9,鈴木,夜\r\n"
            "注記,,,,,次の行は記録の形でないので、一覧に入れていません。\r\n"
            "注記,,,,,c:\\KOV\\5.txt: 空白だけの行 1 行\r\n"
            "注記,,,,,c:\\KOV\\31p.txt: 形の合わない記録行 1 行（2 番目）\r\n");
  // For a month before the current one only the archive is read, so the live 5.txt's records do
  // not appear.
  EXPECT_EQ(MonthCsv(ReadMonth({2026, 11}, {2026, 12})),
            "日付,半日,番目,番号,名前,文字\r\n"
            "2026-11-05,午前,1,555,前月,\r\n");
}

// ---------------------------------------------------------------------------
// Whole runs.

TEST_F(DaySheetPage, ARunWritesThePageAndOpensIt) {
  // The listing before the run is matched by name and size afterwards to find every entry the run
  // added or changed.
  const auto before = drive.list("C:\\");
  // With no argument the lister writes today's page, 2026-12-05.html under C:\KOV0\LIST, and has
  // the shell open it exactly once.
  EXPECT_EQ(RunLister({}, notices), 0);
  EXPECT_TRUE(notices.boxes.empty());
  const std::string path = "C:\\KOV0\\LIST\\2026-12-05.html";
  EXPECT_EQ(sim::shell_record().opened, std::vector<std::string>{path});
  const CivilDate date{2026, 12, 5};
  // The page on the drive must equal the one built directly from the same rows.
  EXPECT_EQ(Read(path), SheetHtml(date, ReadDays(SheetDays(date), {2026, 12})));
  // Nothing else on the drive changed: only the list folder and its page.
  std::vector<std::string> added;
  for (const sim::Listed& entry : drive.list("C:\\")) {
    bool known = false;
    for (const sim::Listed& old : before)
      known = known || (old.display == entry.display && old.size == entry.size);
    if (!known)
      added.push_back(entry.display);
  }
  EXPECT_EQ(added, (std::vector<std::string>{"C:\\KOV0\\LIST", path}));

  EXPECT_EQ(RunLister({"2026-12-10"}, notices), 0);
  EXPECT_NE(
      Read("C:\\KOV0\\LIST\\2026-12-10.html").find(Utf8(u8"2026年12月10日(木) 午後<span>1 件")),
      std::string::npos);
  // boxes is not cleared between the three runs, so its emptiness covers all of them.
  EXPECT_EQ(RunLister({"/csv", "2026-12"}, notices), 0);
  EXPECT_EQ(Read("C:\\KOV0\\LIST\\2026-12.csv").rfind("日付,半日,番目,番号,名前,文字\r\n", 0), 0u);
  EXPECT_EQ(sim::shell_record().opened.back(), "C:\\KOV0\\LIST\\2026-12.csv");
  EXPECT_TRUE(notices.boxes.empty());
}

TEST_F(DaySheetPage, AFaultIsOneBoxAndAFailureStatusWithNothingHalfWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    // A plain function pointer, so every prepare lambda must capture nothing.
    void (*prepare)(sim::Drive&);
    std::string box;
    bool page_written;
  };
  // Every expected box text ends with this caption, after the message and, on a second line where
  // given, the path or argument concerned.
  const std::string caption = "|VELKOLST";
  // clang-format off
  const std::string cannot_write =
      "free 一覧を書けません。Excel などで開いていたら閉じてください。\nC:\\KOV0\\LIST\\2026-12-05.html" +
      caption;
  const Case cases[] = {
      {"no schedule", {}, [](sim::Drive& d) { d.delete_file("C:\\KOV0\\FRMDAY.txt"); },
       "free 日の予定 C:\\KOV0\\FRMDAY.txt がありません。" + caption, false},
      {"a schedule too short", {}, [](sim::Drive& d) { d.write_file("C:\\KOV0\\FRMDAY.txt", "5 6\r\n"); },
       "free 日の予定 C:\\KOV0\\FRMDAY.txt が正しくありません。" + caption, false},
      {"a date not in the schedule", {"2026-12-06"}, [](sim::Drive&) {},
       "free 日の予定 C:\\KOV0\\FRMDAY.txt に、この日がありません。\n2026-12-06" + caption, false},
      {"the schedule's last day", {"2026-12-25"}, [](sim::Drive&) {},
       "free この日は日の予定の最後の日です。予定に次の日を足してください。\n2026-12-25" + caption,
       false},
      {"an unreadable slot file", {},
       [](sim::Drive& d) {
         // The schedule's open, then the slot file's.
         d.add_fault({sim::DriveOp::open, 2, sys::Failure::denied, sim::FaultEffect::fail, "t"});
       },
       "free 記録ファイルを読めません。\nc:\\KOV\\5.txt" + caption, false},
      {"a list folder that is a file", {},
       [](sim::Drive& d) { d.write_file("C:\\KOV0\\LIST", "x"); }, cannot_write, false},
      {"the page cannot take the place of the old one", {},
       [](sim::Drive& d) {
         // Gives the same message as a list folder that is a file: in both the page could not be
         // put in place.
         d.add_fault({sim::DriveOp::replace, 1, sys::Failure::denied, sim::FaultEffect::fail, "t"});
       },
       cannot_write, false},
      {"a write that fails", {},
       [](sim::Drive& d) {
         // A failed write of the page also gives the cannot-write message and leaves no page.
         d.add_fault({sim::DriveOp::write, 1, sys::Failure::denied, sim::FaultEffect::fail, "t"});
       },
       cannot_write, false},
      {"no program opens pages", {}, [](sim::Drive&) { sim::shell_record().refuses = true; },
       "free 一覧を書きましたが、開けません。ファイルをダブルクリックしてください。"
       "\nC:\\KOV0\\LIST\\2026-12-05.html" + caption, true},
      {"an argument of another form", {"12/05"}, [](sim::Drive&) {},
       "free 使いかた: VELKOLST [2026-12-05] または VELKOLST /csv 2026-12\n12/05" + caption, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case resets the schedule, the list folder, faults, the shell record and boxes, so no
    // case sees another's fault or page.
    drive.write_file("C:\\KOV0\\FRMDAY.txt", "3 5 10 12 20 25\r\n");
    Remove("C:\\KOV0\\LIST");
    drive.clear_faults();
    sim::shell_record() = {};
    notices.boxes.clear();
    c.prepare(drive);
    // Every fault ends the run with status 1 and exactly one box.
    EXPECT_EQ(RunLister(c.arguments, notices), 1);
    EXPECT_EQ(notices.boxes, std::vector<std::string>{c.box});
    const auto page = drive.read_file("C:\\KOV0\\LIST\\2026-12-05.html");
    // Only when the shell refuses to open it is the page left written; in no case may a .tmp file
    // remain beside it.
    EXPECT_EQ(page.has_value(), c.page_written);
    EXPECT_FALSE(drive.read_file("C:\\KOV0\\LIST\\2026-12-05.html.tmp"));
  }
}

}  // namespace
