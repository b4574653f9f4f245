// The start-up rules on a simulated drive C, without a window: what each
// control file gives the program's state, which boxes the operator sees, and
// when the program stops.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/lookup.h"
#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "startup/day_schedule.h"
#include "startup/edit_option.h"
#include "startup/exit_password.h"
#include "startup/install.h"
#include "startup/setup_update.h"
#include "sys/process.h"
#include "tests/unit/drive_fixture.h"
#include "tests/unit/recorded_notices.h"

namespace {

namespace fs = std::filesystem;

using Boxes = std::vector<std::string>;

// How a rule ended: it went on, the stop routine ran, or the program ended
// at once with status 0.
enum class Ending { went_on, stopped, ended };

// The drive, state, notices, Read and FoundDirectory that the tests use come from DriveFixture;
// the fixture only adds Run.
class StartupRules : public DriveFixture {
 protected:
  // Runs one rule and reports how it left it. A normal return is went_on, a thrown Stopped is
  // stopped, and a sys::ProcessEnd is ended. Any other exception passes through and fails the
  // test.
  template <class Rule>
  Ending Run(Rule rule) {
    try {
      rule();
      return Ending::went_on;
    } catch (const Stopped&) {
      return Ending::stopped;
    } catch (const sys::ProcessEnd& end) {
      // An ending with a nonzero status still counts as ended, but it records a failure here
      // first.
      EXPECT_EQ(end.status, 0);
      return Ending::ended;
    }
  }
};

// For each case the test writes or removes FRMDAY.txt, sets Today, reads the schedule and looks
// for today. It then checks the ending, the boxes, the three labels and both blocked flags. With
// "3 5 10 12 20 25" and today 12, only 20 is offered after today, so the third label is "DAY " and
// Day3Blocked becomes 1. With today 20 neither day is offered, so both labels are "DAY " and both
// flags are 1.
TEST_F(StartupRules, DaySchedule) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no schedule file
    int today;
    Ending ending;
    Boxes boxes;
    DayLabels labels;
    // These are the expected values of state.Day2Blocked and Day3Blocked: 1 where the label for
    // that day falls back to "DAY ".
    int day2_blocked, day3_blocked;
  };
  // clang-format off
  const Case cases[] = {
      {"today with two days after it", "3 5 10 12 20 25\r\n", 5, Ending::went_on, {},
       {"5 ", "10 ", "12 "}, 0, 0},
      {"one day after today", "3 5 10 12 20 25", 12, Ending::went_on, {},
       {"12 ", "20 ", "DAY "}, 0, 1},
      {"today is the last but one", "3 5 10 12 20 25", 20, Ending::went_on, {},
       {"20 ", "DAY ", "DAY "}, 1, 1},
      {"no schedule", std::nullopt, 5, Ending::stopped,
       {"free FRMDAY.TXTがありません |SETUP ERROR"}, {}, 0, 0},
      {"five entries", "1 2 3 4 5", 1, Ending::stopped,
       {"free FRMDAY.TXTがありません|SETUP ERROR-DATA"}, {}, 0, 0},
      {"a word that is no number", "1 2 x 4 5 6", 1, Ending::stopped,
       {"free FRMDAY.TXTがありません|SETUP ERROR-DATA"}, {}, 0, 0},
      {"a day out of range", "1 2 3 4 5 32", 1, Ending::stopped, {"free ERROR|範囲"}, {}, 0, 0},
      {"today missing", "1 2 3 4 6 7", 5, Ending::stopped, {"NOT FIND DAY|7 "}, {}, 0, 0},
      {"today last", "1 2 3 4 5 6", 6, Ending::stopped, {"ERROR| DAY-RANGE"}, {}, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The directory is made again on every pass so that each case finds C:\KOV0 whatever the
    // earlier cases left on the drive.
    drive.make_directories("C:\\KOV0");
    if (c.file)
      drive.write_file("C:\\KOV0\\FRMDAY.txt", *c.file);
    else
      drive.remove("C:\\KOV0\\FRMDAY.txt");
    // The state is reset so that Today, the blocked flags and the schedule of one case cannot leak
    // into the next.
    state = ProgramState{};
    state.Today = c.today;
    notices.boxes.clear();
    // Labels start empty, so a rule that stops before FindToday leaves {}, which is what the
    // failing cases expect.
    DayLabels labels;
    const Ending ending = Run([&] {
      ReadDaySchedule(state, notices);
      labels = FindToday(state, notices);
    });
    EXPECT_EQ(ending, c.ending) << c.what;
    EXPECT_EQ(notices.boxes, c.boxes) << c.what;
    EXPECT_EQ(labels, c.labels) << c.what;
    EXPECT_EQ(state.Day2Blocked, c.day2_blocked) << c.what;
    EXPECT_EQ(state.Day3Blocked, c.day3_blocked) << c.what;
  }
}

// One table covers two files, and the path of each case chooses which reader runs. By these cases,
// 4725 is taken as the password, while 0 and 1000002 are stored and then end the program. An edit
// option of 1 or 36 turns it on, 37 is stored and ends the program, and "x" ends it with 0. A
// missing file only shows a box: the lock falls back to the built-in code and the edit option is
// off.
TEST_F(StartupRules, ExitPasswordAndEditOption) {
  struct Case {
    const char* what;
    const char* path;
    std::optional<std::string> file;
    Ending ending;
    Boxes boxes;
    int lock_state, password, edit_option;
  };
  const int builtin = ProgramState::lock_builtin_code;
  const int password_file = ProgramState::lock_password_file;
  const int on = ProgramState::edit_option_on;
  const int off = ProgramState::edit_option_off;
  const char* pasw = "C:\\KOV0\\MIRPASW.txt";
  const char* eop = "C:\\KOV0\\MIREOP.txt";
  // clang-format off
  const Case cases[] = {
      {"password", pasw, "4725\r\n", Ending::went_on, {}, password_file, 4725, 0},
      {"no password file", pasw, std::nullopt, Ending::went_on, {"MIRPASW ありません|--- "},
       builtin, 0, 0},
      {"empty password file", pasw, "  \r\n", Ending::ended, {"free ERROR|PASW FILE"}, builtin,
       0, 0},
      {"password 0", pasw, "0", Ending::ended, {"free ERROR|PASW FILE"}, password_file, 0, 0},
      {"password too large", pasw, "1000002", Ending::ended, {"free ERROR|PASW FILE"},
       password_file, 1000002, 0},
      {"edit option", eop, "1\r\n", Ending::went_on, {}, builtin, 0, on},
      {"edit option 36", eop, "36", Ending::went_on, {}, builtin, 0, on},
      {"no edit option", eop, std::nullopt, Ending::went_on, {"MIREOP ありません|--- "}, builtin,
       0, off},
      {"edit option 37", eop, "37", Ending::ended, {"free DATA|ERROR"}, builtin, 0, 37},
      {"edit option no number", eop, "x", Ending::ended, {"free DATA|ERROR"}, builtin, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    drive.make_directories("C:\\KOV0");
    if (c.file)
      drive.write_file(c.path, *c.file);
    else
      drive.remove(c.path);
    state = ProgramState{};
    // A known text is put in first, so the check at the end can tell whether the reader emptied
    // it.
    state.EntryText = "old";
    notices.boxes.clear();
    const bool password = std::string(c.path) == pasw;
    EXPECT_EQ(Run([&] {
                if (password)
                  ReadExitPassword(state, notices);
                else
                  ReadEditOption(state, notices);
              }),
              c.ending)
        << c.what;
    EXPECT_EQ(notices.boxes, c.boxes) << c.what;
    EXPECT_EQ(state.LockState, c.lock_state) << c.what;
    EXPECT_EQ(state.ExitPassword, c.password) << c.what;
    EXPECT_EQ(state.EditOption, c.edit_option) << c.what;
    // Turning the edit option on starts with an empty text.
    EXPECT_EQ(state.EntryText, c.edit_option == on ? "" : "old") << c.what;
  }
}

// With only C:\KOV0 present, the first check writes the INSTMIRR.DEZ marker, makes C:\KOV and
// C:\KOV2, shows one box and stops.
TEST_F(StartupRules, AFirstRunSetsUpAndStops) {
  drive.make_directories("C:\\KOV0");
  EXPECT_EQ(Run([&] { CheckInstallation(notices); }), Ending::stopped);
  EXPECT_EQ(notices.boxes, Boxes{"free ERROR|INSTMIRR "});
  EXPECT_EQ(Read("C:\\KOV0\\INSTMIRR.DEZ"), "DON'T REMOVE THIS \r\n");
  EXPECT_TRUE(FoundDirectory("C:\\KOV"));
  EXPECT_TRUE(FoundDirectory("C:\\KOV2"));

  // The next start finds the marker and makes a data directory that went
  // missing, without a word.
  drive.remove_tree("C:\\KOV2");
  notices.boxes.clear();
  EXPECT_EQ(Run([&] { CheckInstallation(notices); }), Ending::went_on);
  EXPECT_TRUE(notices.boxes.empty());
  EXPECT_TRUE(FoundDirectory("C:\\KOV2"));
}

// An installation found at the root of C is renamed with a VS suffix: instmirr.dez becomes
// instmirrvs.dez, FRMDAY.txt becomes FRMDAYVS.txt, KOV becomes KOVVS and KOV2 becomes KOV2VS.
// C:\KOV0 is made. The boxes come in a fixed order, the read-first notice and UPDATE first, then
// one FIND box for each old item.
TEST_F(StartupRules, AnOlderInstallationIsMovedAside) {
  drive.make_directories("C:\\KOV");
  drive.make_directories("C:\\KOV2");
  drive.write_file("C:\\instmirr.dez", "old");
  drive.write_file("C:\\FRMDAY.txt", "1 2 3 4 5 6");

  // It starts at -1 so that a rule that stops before CheckDataDirectory cannot pass for the
  // expected 11.
  int control = -1;
  EXPECT_EQ(Run([&] {
              ::Setup(notices);
              control = CheckDataDirectory(notices);
              if (control != 0)
                Update(notices);
            }),
            Ending::went_on);
  EXPECT_EQ(control, 11);
  EXPECT_EQ(notices.boxes,
            (Boxes{"free 必ず ＴＸＴを 読んでから使用してください,削除が必要な場合があります "
                   "|終了出来ません ",
                   "free UPDATEします|  .EXE", "free C:\\instmirr.dez|FIND",
                   "free C:\\FRMDAY.txt|FIND", "free C:\\KOV2|FIND", "free C:\\KOV|FIND"}));
  EXPECT_EQ(Read("C:\\instmirrvs.dez"), "old");
  EXPECT_EQ(Read("C:\\FRMDAYVS.txt"), "1 2 3 4 5 6");
  EXPECT_TRUE(FoundDirectory("C:\\KOV0"));
  EXPECT_TRUE(FoundDirectory("C:\\KOVVS"));
  EXPECT_TRUE(FoundDirectory("C:\\KOV2VS"));
  EXPECT_FALSE(FoundDirectory("C:\\KOV"));
}

// A C:\KOVVS left in the way stops the update on every path. Answering no shows the restart box
// and keeps the folder. Answering yes removes an empty folder without another box, but a folder
// holding a file shows the cannot-delete box and stays.
TEST_F(StartupRules, ASavedCopyInTheWayEndsTheUpdateWhateverTheAnswer) {
  struct Case {
    bool yes;
    bool holds_a_file;
    const char* last_box;  // after the erase prompt
    bool still_there;
  };
  const Case cases[] = {
      {false, false, "free exe|KOVVS--KOV2VSを 削除して再起動してください", true},
      {true, false, nullptr, false},
      // Only an empty folder can be removed.
      {true, true, "free KOVVS 削除できません 削除してください|7 ", true},
  };
  for (const Case& c : cases) {
    // Any KOVVS left by the previous case is removed, so that only this case's file decides
    // whether the folder can go.
    if (FoundDirectory("C:\\KOVVS"))
      drive.remove_tree("C:\\KOVVS");
    drive.make_directories("C:\\KOVVS");
    if (c.holds_a_file)
      drive.write_file("C:\\KOVVS\\1.txt", "x");
    notices.boxes.clear();
    // This queues the single reply that the yes/no box will take.
    notices.answers = {c.yes};
    EXPECT_EQ(Run([&] { Update(notices); }), Ending::stopped) << c.yes;
    Boxes expected = {"free UPDATEします|  .EXE", "free C:\\KOVVS|FIND",
                      "yesno KOV-KOV2--VS|削除しますか？.EXE "};
    if (c.last_box)
      expected.push_back(c.last_box);
    EXPECT_EQ(notices.boxes, expected) << c.yes << c.holds_a_file;
    EXPECT_EQ(FoundDirectory("C:\\KOVVS"), c.still_there) << c.yes << c.holds_a_file;
  }
}

}  // namespace
