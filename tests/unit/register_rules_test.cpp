// Register's rules without a window: the checks of the ticks, the number and
// the text, and the filing of a checked entry, over the program's state and
// a simulated drive C.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "core/check_boxes.h"
#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "registration/entry_checks.h"
#include "registration/file_entry.h"
#include "registration/list_files.h"
#include "registration/record_lines.h"
#include "tests/unit/drive_fixture.h"
#include "tests/unit/recorded_notices.h"

namespace {

namespace fs = std::filesystem;
using Boxes = std::vector<std::string>;

// CheckTicks accepts exactly one half-day, one day and one name. A refusal shows one box and
// clears every tick.
TEST(RegisterRules, TicksNeedOneInEachGroup) {
  using namespace check_box;
  struct Case {
    std::vector<int> ticked;
    bool accepted;
  };
  const Case cases[] = {
      {{morning, first_day, first_name}, true},
      {{afternoon, last_day, last_name}, true},
      {{first_day, first_name}, false},                      // no half-day
      {{morning, afternoon, first_day, first_name}, false},  // two half-days
      {{morning, first_name}, false},                        // no day
      {{morning, first_day, last_day, first_name}, false},   // two days
      {{morning, first_day}, false},                         // no name
      {{morning, first_day, first_name, last_name}, false},  // two names
  };
  for (const Case& c : cases) {
    ProgramState state;
    RecordedNotices notices;
    for (int box : c.ticked)
      state.CheckState[box] = 1;
    EXPECT_EQ(CheckTicks(state, notices), c.accepted) << c.ticked.size();
    EXPECT_EQ(notices.boxes, c.accepted ? Boxes{} : Boxes{"チェックが不正です|ERROR"});
    // A refused selection forgets every tick.
    const int ticks = std::accumulate(state.CheckState.begin(), state.CheckState.end(), 0);
    EXPECT_EQ(ticks, c.accepted ? static_cast<int>(c.ticked.size()) : 0);
  }
}

TEST(RegisterRules, TheNumberNamesItsFirstProblem) {
  struct Case {
    const char* number;
    const char* box;  // nothing: accepted
  };
  // The checks run in order: empty, characters other than digits, more than seven bytes, then the
  // value 9999999 itself, so 9999998 is the largest number taken. "1234567a" is eight bytes, yet
  // it is reported for its letter.
  const Case cases[] = {
      {"1", nullptr},
      {"0000001", nullptr},
      {"9999998", nullptr},
      {"", "入力ERROR|未入力"},
      {"12a", "入力ERROR|数字のみ"},
      {"-1", "入力ERROR|数字のみ"},
      {"12345678", "ERROR|SIZE"},
      {"1234567a", "入力ERROR|数字のみ"},  // letters are named before the size
      {"9999999", "入力ERROR|SIZEERROR"},
  };
  for (const Case& c : cases) {
    ProgramState state;
    RecordedNotices notices;
    state.NumberText = c.number;
    state.EntryText = "text";
    EXPECT_EQ(CheckNumber(state, notices), c.box == nullptr) << c.number;
    EXPECT_EQ(notices.boxes, c.box ? Boxes{c.box} : Boxes{}) << c.number;
    // A refused number is forgotten with the text; an accepted one goes on
    // as it was typed.
    EXPECT_EQ(state.NumberText, c.box ? "" : c.number) << c.number;
    EXPECT_EQ(state.EntryText, c.box ? "" : "text") << c.number;
    // NumberLength records the typed length whether the number was accepted or not.
    EXPECT_EQ(state.NumberLength, static_cast<int>(std::string(c.number).size())) << c.number;
  }
}

TEST(RegisterRules, TheTextTakesTwentyOneBytes) {
  // The limit is counted in bytes of the string, so a multi-byte character counts each of its
  // encoded bytes. A refused text is cleared and its length set to 0.
  for (const std::string& text :
       {std::string(), std::string(21, 'a'), std::string("山田太郎さんの受付"),
        std::string(22, 'a'), std::string("山田太郎さんの受付です")}) {
    ProgramState state;
    state.EntryText = text;
    const bool fits = text.size() <= 21;
    EXPECT_EQ(TextFits(state), fits) << text;
    EXPECT_EQ(state.EntryText, fits ? text : "") << text;
    EXPECT_EQ(state.TextLength, fits ? static_cast<int>(text.size()) : 0) << text;
  }
  RecordedNotices notices;
  // RefuseLongText only shows the box; clearing is TextFits' part.
  RefuseLongText(notices);
  EXPECT_EQ(notices.boxes, Boxes{"文字SIZE |ERROR"});
}

class FilingAnEntry : public DriveFixture {
 protected:
  FilingAnEntry() {
    MakeDataDirectories();
    ScheduleOfTheFifth();
    // TopList index 0 is left empty; name box n picks index n + 1.
    state.TopList = {"", "山田", "佐藤"};
  }

  // An entry as Register's checks leave it.
  void Checked(int half_day, int day, int name, const std::string& number,
               const std::string& text) {
    // Sets the state as if Register's checks had passed, with exactly one tick in each group and
    // TextLength matching the text.
    state.CheckState.fill(0);
    state.CheckState[half_day] = state.CheckState[day] = state.CheckState[name] = 1;
    state.NumberText = number;
    state.EntryText = text;
    state.TextLength = static_cast<int>(text.size());
  }
};

TEST_F(FilingAnEntry, TheRecordGoesToItsSlotAndTheOperatorHearsItsPosition) {
  using namespace check_box;
  // Morning on day box 1, the 10th, with the second name, goes to 10.txt. The afternoon of today,
  // the 5th, goes to slot 37, 5p.txt. The last entry is the 10th again and lands second.
  Checked(morning, first_day + 1, first_name + 1, "1234", "abc");
  FileEntry(state, notices);
  Checked(afternoon, first_day, first_name, "77", "");
  FileEntry(state, notices);
  Checked(morning, first_day + 1, first_name, "5", "");
  FileEntry(state, notices);

  EXPECT_EQ(notices.boxes,
            (Boxes{" 1 番目 です |登録 は ", " 1 番目 です |登録 は ", " 2 番目 です |登録 は "}));
  EXPECT_EQ(Read("C:\\KOV\\10.txt"),
            FormatRecord("1234", "佐藤", "abc") + FormatRecord("5", "山田", "----"));
  EXPECT_EQ(Read("C:\\KOV\\5p.txt"), FormatRecord("77", "山田", "----"));
  // The backup list names each slot once, in the order they were first filed: 10, then 37.
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), ListLine(10) + ListLine(37));
  // What was filed is forgotten.
  EXPECT_EQ(state.NumberText, "");
  EXPECT_EQ(state.EntryText, "");
}

TEST_F(FilingAnEntry, AFullSlotTakesNothingAndIsNotListed) {
  std::string records;
  // The file holds 151 records, one more than the 150 that still take a new one, as the full-slot
  // test in registration_test shows.
  for (int i = 1; i <= 151; ++i)
    records += FormatRecord(std::to_string(i), "山田", "----");
  drive.write_file("C:\\KOV\\5.txt", records);
  Checked(check_box::morning, check_box::first_day, check_box::first_name, "42", "");
  FileEntry(state, notices);
  EXPECT_EQ(notices.boxes, Boxes{"バックアップできません|EEOR"});
  EXPECT_EQ(Read("C:\\KOV\\5.txt"), records);
  EXPECT_EQ(Read("C:\\KOV0\\XXX4.DEZ"), "<missing>");
  // The refused slot is neither listed nor kept as the slot to list.
  EXPECT_EQ(state.SlotNumber, 0);
}

}  // namespace
