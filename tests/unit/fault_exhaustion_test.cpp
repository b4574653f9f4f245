// Every file operation of a registration made to fail in turn, the 1st, the
// 2nd, … of each kind, until a run meets no fault. After each run the drive
// must hold every record whose position was shown, whole and once, the
// backup list must name its slot, and the next start must work on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_entry.h"
#include "ports/sim/drive.h"
#include "registration/record_lines.h"
#include "scenario/runner.h"
#include "sim_target/sim_target.h"
#include "tests/unit/drive_checks.h"

namespace {

namespace fs = std::filesystem;

// The slot file of the 5th holds one record before the run.
const char* const first_record =
    R"(write C:\KOV\5.txt "              1                   A   ----  \r\n")";

struct Entry {
  int half_day_box, day_box;
  const char* number;
  const char* slot_file;
  const char* slot;  // as the backup list names it
};

// Registrations into several slots, one of them twice.
const Entry entries[] = {
    {104, 106, "11", "C:\\KOV\\5.txt", "5"},
    {105, 107, "12", "C:\\KOV\\10p.txt", "42"},
    {104, 106, "13", "C:\\KOV\\5.txt", "5"},
    {104, 108, "14", "C:\\KOV\\12.txt", "12"},
};

using checks::RecordLine;
using checks::RecordLines;
using checks::Split;

class FaultExhaustion : public ::testing::Test {
 protected:
  FaultExhaustion() : root(MakeRoot()), drive(root) {}
  ~FaultExhaustion() override { fs::remove_all(root); }

  static fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "exhaustion-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }

  std::string Run(std::vector<std::string> lines) {
    std::ostringstream out;
    sim::SimTarget target(drive, velkorin_main);
    scenario::Runner runner(std::move(lines), target, out);
    runner.run();
    return runner.transcript();
  }

  static std::vector<std::string> Registrations() {
    std::vector<std::string> lines;
    for (const Entry& e : entries) {
      lines.push_back("click " + std::to_string(e.half_day_box));
      lines.push_back("click " + std::to_string(e.day_box));
      lines.push_back("click 109");
      lines.push_back(std::string("type 501 \"") + e.number + "\"");
      lines.push_back("click 102");
      lines.push_back("show 102");  // marks the end of one registration
    }
    return lines;
  }

  // The position each registration showed (0 for none), and whether its
  // log step told the operator of a failure.
  struct Outcome {
    int position = 0;
    bool list_failure = false;
  };
  static std::vector<Outcome> Outcomes(const std::string& transcript) {
    std::vector<Outcome> outcomes(1);
    for (const std::string& line : Split(transcript)) {
      if (line.starts_with("control 102")) {
        outcomes.emplace_back();
      } else if (checks::ShowsPosition(line)) {
        outcomes.back().position = std::stoi(line.substr(line.find('"') + 1));
      } else if (line.starts_with("box owned") && (line.find("\"2-2\"") != std::string::npos ||
                                                   line.find("\"== 0 \"") != std::string::npos)) {
        outcomes.back().list_failure = true;
      }
    }
    outcomes.pop_back();
    return outcomes;
  }

  void CheckDrive(const std::string& transcript, const std::string& context) {
    const std::vector<Outcome> outcomes = Outcomes(transcript);
    std::map<std::string, std::vector<std::string>> files;
    for (const Entry& e : entries)
      files[e.slot_file] = RecordLines(drive.read_file(e.slot_file).value_or(""));
    const std::string listed = drive.read_file("C:\\KOV0\\XXX4.DEZ").value_or("");
    for (std::size_t i = 0; i < outcomes.size() && i < std::size(entries); ++i) {
      const Entry& e = entries[i];
      const auto& lines = files[e.slot_file];
      if (outcomes[i].position == 0)
        continue;
      ASSERT_LE(outcomes[i].position, static_cast<int>(lines.size())) << context;
      EXPECT_EQ(lines[outcomes[i].position - 1], RecordLine(e.number)) << context;
      if (!outcomes[i].list_failure) {
        EXPECT_NE(listed.find(std::string(" ") + e.slot + " \r\n"), std::string::npos)
            << context << " slot " << e.slot;
      }
    }
    // Every line is a whole record, and none is there twice.
    for (const auto& [path, lines] : files) {
      std::map<std::string, int> seen;
      for (const std::string& line : lines) {
        EXPECT_EQ(++seen[line], 1) << context << " " << path << ": " << line;
        bool whole = line == RecordLine("1");
        for (const Entry& e : entries)
          whole = whole || line == RecordLine(e.number);
        EXPECT_TRUE(whole) << context << " " << path << ": " << line;
      }
    }
  }

  // The next start on the same drive reaches the operator, and a
  // registration lands after the records already there.
  void CheckNextStart(const std::string& context) {
    const std::string before = drive.read_file("C:\\KOV\\5.txt").value_or("");
    const int expected = static_cast<int>(RecordLines(before).size()) + 1;
    std::string transcript = Run({"today 2026-12-05", "start", "click 104", "click 106",
                                  "click 110", "type 501 \"99\"", "click 102", "stop"});
    EXPECT_NE(transcript.find("ready\n"), std::string::npos) << context << "\n" << transcript;
    char position[16];
    std::snprintf(position, sizeof position, "%2d", expected);
    EXPECT_NE(transcript.find(std::string("\"") + position + " " + checks::position_mark),
              std::string::npos)
        << context << "\n"
        << transcript;
    const auto lines = RecordLines(drive.read_file("C:\\KOV\\5.txt").value_or(""));
    ASSERT_FALSE(lines.empty()) << context;
    EXPECT_EQ(lines.back(), FormatRecord("99", "B", "----").substr(0, 46 - 2)) << context;
  }

  fs::path root;
  sim::Drive drive;
};

TEST_F(FaultExhaustion, EveryOperationOfARunOfRegistrations) {
  int runs = 0;
  for (const char* op : {"open", "write", "flush", "rename", "replace", "remove", "mkdir"}) {
    for (int n = 1;; ++n) {
      fs::remove_all(root);
      fs::create_directories(root);
      std::vector<std::string> lines = checks::normal_drive;
      lines.push_back(first_record);
      lines.push_back(std::string("fail ") + op + " " + std::to_string(n));
      lines.push_back("start");
      for (std::string& line : Registrations())
        lines.push_back(std::move(line));
      lines.push_back("stop");
      const std::string transcript = Run(lines);
      if (!drive.pending_faults().empty()) {
        drive = sim::Drive(root);  // forget the fault nothing met
        break;
      }
      ++runs;
      const std::string context = std::string(op) + " " + std::to_string(n);
      CheckDrive(transcript, context + "\n" + transcript);
      CheckNextStart(context);
    }
  }
  std::printf("%d faulted runs checked\n", runs);
  EXPECT_GT(runs, 20);
}

// Month-end archiving: November's 5.txt, its backup and 10p.txt go to the
// archive as December's 5th and 10th are registered. Whatever fails, each
// of November's records and its backup is whole in exactly one place, the
// slot folders or the archive; every position shown is its record's; and the
// next registration for the 5th counts on from the file it finds, at the
// position it shows.
TEST_F(FaultExhaustion, EveryOperationOfAMonthEndArchive) {
  const std::vector<std::string> archive_drive = {
      R"(write C:\KOV0\MIRMONTH.txt "1\r\n")",
      R"(write C:\KOV0\XXX5.DEZ "5 2026-11-05\r\n42 2026-11-10\r\n")",
      R"(write C:\KOV\10p.txt "              2                   A   ----  \r\n")",
      R"(write C:\KOV2\5.txt "old\r\n")",
      R"(touch C:\KOV\5.txt 2026-11-05)",
      R"(touch C:\KOV\10p.txt 2026-11-10)",
  };
  // How often the line stands in the slot file and in the archive folder.
  auto count = [&](const std::string& slot_file, const std::string& archive,
                   const std::string& line) {
    int found = 0;
    std::vector<std::string> files{slot_file};
    for (const sim::Listed& entry : drive.list(archive)) {
      if (!entry.directory)
        files.push_back(entry.display);
    }
    for (const std::string& path : files) {
      for (const std::string& held : RecordLines(drive.read_file(path).value_or("")))
        found += held == line;
    }
    return found;
  };
  auto november_kept = [&](const std::string& context) {
    EXPECT_EQ(count("C:\\KOV\\5.txt", "C:\\KOVARC\\2026-11\\KOV", RecordLine("1")), 1) << context;
    EXPECT_EQ(count("C:\\KOV\\10p.txt", "C:\\KOVARC\\2026-11\\KOV", RecordLine("2")), 1) << context;
    EXPECT_EQ(count("C:\\KOV2\\5.txt", "C:\\KOVARC\\2026-11\\KOV2", "old"), 1) << context;
  };
  int runs = 0;
  for (const char* op : {"open", "write", "flush", "rename", "replace", "remove", "mkdir"}) {
    for (int n = 1;; ++n) {
      fs::remove_all(root);
      fs::create_directories(root);
      std::vector<std::string> lines = checks::normal_drive;
      lines.push_back(first_record);
      lines.insert(lines.end(), archive_drive.begin(), archive_drive.end());
      lines.push_back(std::string("fail ") + op + " " + std::to_string(n));
      lines.push_back("start");
      for (std::string& line : Registrations())
        lines.push_back(std::move(line));
      lines.push_back("stop");
      const std::string transcript = Run(lines);
      if (!drive.pending_faults().empty()) {
        drive = sim::Drive(root);
        break;
      }
      ++runs;
      const std::string context = std::string(op) + " " + std::to_string(n) + "\n" + transcript;
      november_kept(context);
      const std::vector<Outcome> outcomes = Outcomes(transcript);
      for (std::size_t i = 0; i < outcomes.size() && i < std::size(entries); ++i) {
        if (outcomes[i].position == 0)
          continue;
        const auto held = RecordLines(drive.read_file(entries[i].slot_file).value_or(""));
        ASSERT_LE(outcomes[i].position, static_cast<int>(held.size())) << context;
        EXPECT_EQ(held[outcomes[i].position - 1], RecordLine(entries[i].number)) << context;
      }
      // The next registration for the 5th lands last in its file, at the
      // position it shows.
      const std::string next = Run({"today 2026-12-05", "start", "click 104", "click 106",
                                    "click 110", "type 501 \"99\"", "click 102", "stop"});
      const auto five = RecordLines(drive.read_file("C:\\KOV\\5.txt").value_or(""));
      char position[16];
      std::snprintf(position, sizeof position, "\"%2d ", static_cast<int>(five.size()));
      EXPECT_NE(next.find(position + checks::position_mark), std::string::npos)
          << context << "\nnext:\n"
          << next;
      ASSERT_FALSE(five.empty()) << context;
      EXPECT_EQ(five.back(), RecordLine("99", "B")) << context;
      november_kept(context + " (after the next start)");
    }
  }
  std::printf("%d faulted runs of the archive checked\n", runs);
  EXPECT_GT(runs, 20);
}

}  // namespace
