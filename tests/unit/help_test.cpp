// The summary that velkorin-sim --help and scripts/drive --help print: its
// control ids are those of the registration window, with the texts the
// operator sees on them, and both players print the same language.
#include "scenario/help.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_entry.h"
#include "ports/sim/drive.h"
#include "scenario/runner.h"
#include "sim_target/sim_target.h"
#include "tests/unit/drive_checks.h"
#include "window/control_ids.h"

namespace {

namespace fs = std::filesystem;

// Renders the help into a string so a test can search it; the player picks the usage line and the
// player-specific parts.
std::string help_of(scenario::Player player) {
  std::ostringstream out;
  scenario::print_help(out, player);
  return out.str();
}

// Returns the slice from the first `from` up to, but not including, the first `to` found at or
// after it, so an earlier `to` is ignored; e.g. between("aYbXcYd", "X", "Y") gives "Xc". When
// either marker is absent the result is empty.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  const std::size_t end = text.find(to, start);
  if (start == std::string::npos || end == std::string::npos)
    return {};
  return text.substr(start, end - start);
}

TEST(Help, NamesTheControlIdsOfTheRegistrationWindow) {
  struct Run {
    int first;
    int last;
  };
  // Each row is a closed id range, with first == last for a single control; the rows are compared
  // by index, so their order must match control_ids() entry for entry. The last row spans twelve
  // ids from first_name_label, which the help prints as 606-617 below.
  const Run expected[] = {
      {ids::register_button, ids::register_button},
      {ids::close_button, ids::close_button},
      {ids::morning_box, ids::morning_box},
      {ids::afternoon_box, ids::afternoon_box},
      {ids::day_boxes[0], ids::day_boxes[2]},
      {ids::first_name_box, ids::last_name_box},
      {ids::first_digit_button, ids::last_digit_button},
      {ids::clear_button, ids::clear_button},
      {ids::number_edit, ids::number_edit},
      {ids::exit_code_edit, ids::exit_code_edit},
      {ids::text_edit, ids::text_edit},
      {ids::first_name_label, ids::first_name_label + 11},
  };
  const auto listed = scenario::control_ids();
  // ASSERT ends the test when the sizes differ, so the loop never indexes past the end of
  // expected.
  ASSERT_EQ(listed.size(), std::size(expected));
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].first, expected[i].first) << i;
    EXPECT_EQ(listed[i].last, expected[i].last) << i;
  }
  const std::string help = help_of(scenario::Player::simulator);
  // A single-id row is two spaces, the id padded into a column, then the control's label bytes and
  // a description, ending the line.
  EXPECT_NE(help.find("  102      \xE7\x99\xBB\xE9\x8C\xB2: the register button\n"),
            std::string::npos)
      << help;
  // A range row prints its ids as first-last instead of one id.
  EXPECT_NE(help.find("  606-617  the twelve name labels"), std::string::npos) << help;
}

// What `show ID` says of a control's text, or "missing" when there is no such
// control.
std::string shown_text(const std::string& transcript, int id) {
  // The trailing space keeps "control 10 " from matching a line for control 102.
  const std::string start = "control " + std::to_string(id) + " ";
  for (const std::string& line : checks::Split(transcript)) {
    if (!line.starts_with(start))
      continue;
    // The first matching line wins, and its text is what lies between its first and second double
    // quote.
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    return line.substr(open + 1, close - open - 1);
  }
  return "missing";
}

TEST(Help, ControlLabelsAreTheTextsOnTheControls) {
  // mkdtemp replaces the XXXXXX in the writable buffer and creates the directory, so each run
  // drives its own fresh root.
  std::string pattern = (fs::temp_directory_path() / "help-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  // The standard drive setup goes before "start"; then one "show" per id of every listed range, so
  // the transcript covers every control the help names.
  std::vector<std::string> lines = checks::normal_drive;
  lines.push_back("start");
  for (const scenario::ControlIds& run : scenario::control_ids()) {
    for (int id = run.first; id <= run.last; ++id)
      lines.push_back("show " + std::to_string(id));
  }
  std::string transcript;
  {
    sim::Drive drive(root);
    sim::SimTarget target(drive, velkorin_main);
    std::ostringstream out;
    scenario::Runner runner(std::move(lines), target, out);
    runner.run();
    transcript = runner.transcript();
  }
  fs::remove_all(root);

  // Indexed by id - first_digit_button: the first digit button must show "1" and the tenth "0".
  const std::string keypad[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  for (const scenario::ControlIds& run : scenario::control_ids()) {
    for (int id = run.first; id <= run.last; ++id) {
      const std::string text = shown_text(transcript, id);
      EXPECT_NE(text, "missing") << id << "\n" << transcript;
      // Only ranges that carry a label are compared with it; the label is held as raw bytes and
      // copied into a std::string for the comparison.
      if (!run.label.empty()) {
        const std::string label(reinterpret_cast<const char*>(run.label.data()), run.label.size());
        // Leading spaces of the shown text are skipped, so a caption padded on the left still
        // equals its label.
        EXPECT_EQ(text.substr(text.find_first_not_of(' ')), label) << id;
      }
      // The digit buttons are checked against the keypad order as well, whether or not their range
      // has a label.
      if (id >= ids::first_digit_button && id <= ids::last_digit_button) {
        EXPECT_EQ(text, keypad[id - ids::first_digit_button]) << id;
      }
    }
  }
}

TEST(Help, BothPlayersDescribeTheSameLanguage) {
  const std::string simulator = help_of(scenario::Player::simulator);
  const std::string driver = help_of(scenario::Player::driver);
  EXPECT_TRUE(simulator.starts_with("usage: velkorin-sim [--drive DIR] [--expect FILE] SCRIPT\n"));
  EXPECT_TRUE(driver.starts_with("usage: scripts/drive [--expect FILE] SCRIPT\n"));
  // The command language is the part between "Commands," and "Exit status:"; requiring "click ID"
  // in it keeps the equality below from passing on two empty slices.
  const std::string language = between(simulator, "Commands,", "Exit status:");
  ASSERT_NE(language.find("click ID"), std::string::npos);
  EXPECT_EQ(between(driver, "Commands,", "Exit status:"), language);
  // Exit status 77 is listed only for the driver, and only the simulator takes --drive.
  EXPECT_NE(driver.find("  77 the script uses fail"), std::string::npos) << driver;
  EXPECT_EQ(simulator.find("  77 "), std::string::npos);
  EXPECT_EQ(driver.find("--drive DIR"), std::string::npos);
}

}  // namespace
