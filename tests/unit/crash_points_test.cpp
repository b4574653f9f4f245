// Crash points: the program ends at once at the 1st, 2nd, 3rd … operation of
// every kind, losing what it had not flushed, as in a power cut, until a run
// meets none. After each crash the drive must hold every record whose
// position was shown, whole and once; every backup must be its old content or
// its new one; the backup list must name every slot registered since the
// last complete replay; and the program must start again on that drive.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_entry.h"
#include "ports/sim/drive.h"
#include "scenario/runner.h"
#include "sim_target/sim_target.h"
#include "tests/unit/drive_checks.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const Lines& control_files = checks::normal_drive;

struct Registration {
  const char* day_box;
  const char* number;
  const char* slot_file;
  const char* slot;
};

const Registration registrations[] = {
    {"106", "11", "C:\\KOV\\5.txt", "5"},
    {"107", "12", "C:\\KOV\\10.txt", "10"},
    {"106", "13", "C:\\KOV\\5.txt", "5"},
    {"108", "14", "C:\\KOV\\12.txt", "12"},
};

Lines Register(const Registration& r) {
  return {"click 104", "click " + std::string(r.day_box),
          "click 109", std::string("type 501 \"") + r.number + "\"",
          "click 102", "show 102"};
}

struct Flow {
  const char* name;
  Lines setup;
  Lines actions;
  // The registrations the actions make, in order.
  std::vector<Registration> registered;
  // Backups that must be old or new after a crash: path and old content.
  std::vector<std::pair<std::string, std::string>> backups;
};

class CrashPoints : public ::testing::Test {
 protected:
  CrashPoints() : root(MakeRoot()), drive(root) {}
  ~CrashPoints() override { fs::remove_all(root); }

  static fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "crash-points-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }

  std::string Run(Lines lines) {
    std::ostringstream out;
    sim::SimTarget target(drive, velkorin_main);
    scenario::Runner runner(std::move(lines), target, out);
    runner.run();
    return runner.transcript();
  }

  std::string Read(const std::string& path) { return drive.read_file(path).value_or(""); }

  void Check(bool condition, const std::string& what) {
    ++checks;
    EXPECT_TRUE(condition) << what;
  }

  // Runs the flow once for every crash point; `after` checks the drive.
  void Exhaust(const Flow& flow, const std::function<void(const std::string&)>& after) {
    for (const char* op :
         {"open", "write", "flush", "rename", "replace", "remove", "mkdir", "rmdir"}) {
      for (int n = 1;; ++n) {
        fs::remove_all(root);
        fs::create_directories(root);
        drive = sim::Drive(root);
        Lines lines = flow.setup;
        lines.push_back(std::string("fail ") + op + " " + std::to_string(n) + " crash");
        lines.push_back("start");
        lines.insert(lines.end(), flow.actions.begin(), flow.actions.end());
        const std::string transcript = Run(lines);
        if (!drive.pending_faults().empty())
          break;
        ++crash_points;
        const std::string context = std::string(flow.name) + ", crash at " + op + " " +
                                    std::to_string(n) + "\n" + transcript;
        Check(transcript.find("crashed\n") != std::string::npos, context);
        after(context);
      }
    }
  }

  // Every position shown is its record's line; every line is a whole record,
  // once; the backup list names each slot whose position was shown.
  void CheckRecords(const Flow& flow, const std::string& transcript, bool replayed) {
    std::vector<int> positions(1, 0);
    for (const std::string& line : checks::Split(transcript)) {
      if (line.starts_with("control 102"))
        positions.push_back(0);
      else if (checks::ShowsPosition(line))
        positions.back() = std::stoi(line.substr(line.find('"') + 1));
    }
    const std::string listed = Read("C:\\KOV0\\XXX4.DEZ");
    for (std::size_t i = 0; i < flow.registered.size() && i < positions.size(); ++i) {
      const Registration& r = flow.registered[i];
      if (positions[i] == 0)
        continue;
      const auto lines = checks::RecordLines(Read(r.slot_file));
      Check(positions[i] <= static_cast<int>(lines.size()) &&
                lines[positions[i] - 1] == checks::RecordLine(r.number),
            transcript);
      if (!replayed)
        Check(listed.find(std::string(" ") + r.slot + " \r\n") != std::string::npos, transcript);
    }
    for (const char* path : {"C:\\KOV\\5.txt", "C:\\KOV\\10.txt", "C:\\KOV\\12.txt"}) {
      Lines seen;
      for (const std::string& line : checks::RecordLines(Read(path))) {
        bool known = line == checks::RecordLine("1") || line == checks::RecordLine("2");
        for (const Registration& r : registrations)
          known = known || line == checks::RecordLine(r.number);
        Check(known, transcript + "\ntorn line in " + path + ": " + line);
        Check(std::find(seen.begin(), seen.end(), line) == seen.end(),
              transcript + "\ndoubled line in " + path + ": " + line);
        seen.push_back(line);
      }
    }
  }

  // Each backup is its old content or the copy of its slot file, whole.
  // When the lists are gone, every backup is the copy.
  void CheckBackups(const Flow& flow, const std::string& context) {
    const bool lists_gone = !drive.read_file("C:\\KOV0\\XXX4.DEZ");
    for (const auto& [backup, old] : flow.backups) {
      const std::string slot_file = "C:\\KOV\\" + backup.substr(8);
      std::string copy;
      for (const std::string& line : checks::RecordLines(Read(slot_file)))
        copy += BackupLine(line);
      const std::string now = Read(backup);
      Check(now == old || now == copy, context + "\nbackup " + backup + ": " + now);
      if (lists_gone)
        Check(now == copy, context + "\nlists gone, backup not new: " + backup);
    }
  }

  // The next start on the drive reaches the operator or ends with its
  // message; it never crashes, and neither does the one after it.
  void CheckNextStarts(const std::string& context) {
    for (int start = 0; start < 2; ++start) {
      const std::string transcript = Run({"today 2026-12-05", "start"});
      Check(transcript.find("crashed") == std::string::npos &&
                transcript.find("error:") == std::string::npos &&
                (transcript.find("ready\n") != std::string::npos ||
                 transcript.find("exit ") != std::string::npos),
            context + "\nnext start:\n" + transcript);
    }
  }

  fs::path root;
  sim::Drive drive;
  int crash_points = 0;
  int checks = 0;
};

TEST_F(CrashPoints, RegistrationsIntoSeveralSlots) {
  Flow flow{"registrations", control_files, {}, {}, {}};
  flow.setup.push_back(R"(write C:\KOV\5.txt "              1                   A   ----  \r\n")");
  for (const Registration& r : registrations) {
    const Lines steps = Register(r);
    flow.actions.insert(flow.actions.end(), steps.begin(), steps.end());
    flow.registered.push_back(r);
  }
  Exhaust(flow, [&](const std::string& context) {
    CheckRecords(flow, context, false);
    CheckNextStarts(context);
    // A registration after the crash lands after the records already there.
    const int before = static_cast<int>(checks::RecordLines(Read("C:\\KOV\\5.txt")).size());
    const std::string transcript = Run({"today 2026-12-05", "start", "click 104", "click 106",
                                        "click 110", "type 501 \"99\"", "click 102", "stop"});
    char position[16];
    std::snprintf(position, sizeof position, "\"%2d ", before + 1);
    Check(transcript.find(position + checks::position_mark) != std::string::npos,
          context + "\nafter:\n" + transcript);
  });
  std::printf("registrations: %d crash points, %d checks\n", crash_points, checks);
  EXPECT_GT(crash_points, 20);
}

TEST_F(CrashPoints, TheCloseChecksReplay) {
  Flow flow{"replay", control_files, {}, {registrations[3]}, {}};
  const std::string five = checks::RecordLine("1") + "\r\n";
  for (const char* line :
       {R"(write C:\KOV\5.txt "              1                   A   ----  \r\n")",
        R"(write C:\KOV\10.txt "              2                   A   ----  \r\n")",
        R"(write C:\KOV2\5.txt "old\r\n")", R"(write C:\KOV2\10.txt "old\r\n")",
        R"(write C:\KOV2\12.txt "old\r\n")", R"(write C:\KOV0\XXX3.DEZ "         5 \r\n")",
        R"(write C:\KOV0\XXX4.DEZ "         5 \r\n        10 \r\n")"})
    flow.setup.push_back(line);
  flow.actions = Register(registrations[3]);
  for (const char* line : {"focus 501", "key F5", "type 502 \"1234\"", "click 103", "menu 24310"})
    flow.actions.push_back(line);
  flow.backups = {{"C:\\KOV2\\5.txt", "old\r\n"},
                  {"C:\\KOV2\\10.txt", "old\r\n"},
                  {"C:\\KOV2\\12.txt", "old\r\n"}};
  Exhaust(flow, [&](const std::string& context) {
    CheckRecords(flow, context, !drive.read_file("C:\\KOV0\\XXX4.DEZ"));
    CheckBackups(flow, context);
    CheckNextStarts(context);
  });
  std::printf("replay: %d crash points, %d checks\n", crash_points, checks);
  EXPECT_GT(crash_points, 10);
}

// Month-end archiving: November's 5.txt (with its backup) and 10.txt go to
// the archive as December's 5th and 10th are registered, then the day ends
// with the replay. Each of November's records, and November's backup, is
// whole in exactly one place, the slot folders or the archive; the next
// registration for the 5th lands in a file of December alone, at the
// position it shows.
TEST_F(CrashPoints, TheMonthEndArchive) {
  Flow flow{"month archive", control_files, {}, {}, {}};
  for (const char* line :
       {R"(write C:\KOV0\MIRMONTH.txt "1\r\n")",
        R"(write C:\KOV0\XXX5.DEZ "5 2026-11-05\r\n10 2026-11-10\r\n")",
        R"(write C:\KOV\5.txt "              1                   A   ----  \r\n")",
        R"(write C:\KOV\10.txt "              2                   A   ----  \r\n")",
        R"(write C:\KOV2\5.txt "old\r\n")", R"(touch C:\KOV\5.txt 2026-11-05)",
        R"(touch C:\KOV\10.txt 2026-11-10)"})
    flow.setup.push_back(line);
  for (const Registration& r : registrations) {
    const Lines steps = Register(r);
    flow.actions.insert(flow.actions.end(), steps.begin(), steps.end());
    flow.registered.push_back(r);
  }
  for (const char* line : {"focus 501", "key F5", "type 502 \"1234\"", "click 103", "menu 24310"})
    flow.actions.push_back(line);

  // How often the line stands in the slot file and in the files of the
  // archive folder.
  auto count = [&](const std::string& slot_file, const std::string& archive,
                   const std::string& line) {
    int found = 0;
    std::vector<std::string> files{slot_file};
    for (const sim::Listed& entry : drive.list(archive)) {
      if (!entry.directory)
        files.push_back(entry.display);
    }
    for (const std::string& path : files) {
      for (const std::string& held : checks::RecordLines(Read(path)))
        found += held == line;
    }
    return found;
  };
  auto november_kept = [&](const std::string& context) {
    Check(count("C:\\KOV\\5.txt", "C:\\KOVARC\\2026-11\\KOV", checks::RecordLine("1")) == 1,
          context + "\nNovember's 5th not whole in one place");
    Check(count("C:\\KOV\\10.txt", "C:\\KOVARC\\2026-11\\KOV", checks::RecordLine("2")) == 1,
          context + "\nNovember's 10th not whole in one place");
    Check(count("C:\\KOV2\\5.txt", "C:\\KOVARC\\2026-11\\KOV2", "old") == 1,
          context + "\nNovember's backup not whole in one place");
  };
  Exhaust(flow, [&](const std::string& context) {
    CheckRecords(flow, context, !drive.read_file("C:\\KOV0\\XXX4.DEZ"));
    november_kept(context);
    CheckNextStarts(context);
    const std::string transcript = Run({"today 2026-12-05", "start", "click 104", "click 106",
                                        "click 110", "type 501 \"99\"", "click 102", "stop"});
    november_kept(context + " (after the next registration)");
    const auto lines = checks::RecordLines(Read("C:\\KOV\\5.txt"));
    char position[16];
    std::snprintf(position, sizeof position, "\"%2d ", static_cast<int>(lines.size()));
    Check(!lines.empty() && lines.back() == checks::RecordLine("99", "B") &&
              transcript.find(position + checks::position_mark) != std::string::npos,
          context + "\nafter:\n" + transcript + "\n" + Read("C:\\KOV\\5.txt"));
    Check(std::find(lines.begin(), lines.end(), checks::RecordLine("1")) == lines.end(),
          context + "\nNovember's record in December's file");
  });
  std::printf("month archive: %d crash points, %d checks\n", crash_points, checks);
  EXPECT_GT(crash_points, 20);
}

TEST_F(CrashPoints, TheFirstStartOnAnEmptyDrive) {
  Flow flow{"first start", {"today 2026-12-05"}, {}, {}, {}};
  Exhaust(flow, [&](const std::string& context) { CheckNextStarts(context); });
  std::printf("first start: %d crash points, %d checks\n", crash_points, checks);
  EXPECT_GT(crash_points, 3);
}

TEST_F(CrashPoints, TheUpdateOfAnOlderInstallation) {
  Flow flow{"update",
            {"today 2026-12-05", R"(write C:\instmirr.dez "OLD\r\n")",
             R"(write C:\FRMDAY.txt "1 2 3 4 5 6 7\r\n")", "mkdir C:\\KOV",
             R"(write C:\KOV\5.txt "12345 A ----\r\n")", "mkdir C:\\KOV2",
             R"(write C:\KOV2\5.txt "12345 B ----\r\n")"},
            {},
            {},
            {}};
  // The old records are somewhere on the drive, whole, whatever happened.
  auto old_records_kept = [&](const std::string& context) {
    Check(Read("C:\\KOV\\5.txt") == "12345 A ----\r\n" ||
              Read("C:\\KOVVS\\5.txt") == "12345 A ----\r\n",
          context + "\nslot file lost");
    Check(Read("C:\\KOV2\\5.txt") == "12345 B ----\r\n" ||
              Read("C:\\KOV2VS\\5.txt") == "12345 B ----\r\n",
          context + "\nbackup lost");
  };
  Exhaust(flow, [&](const std::string& context) {
    old_records_kept(context);
    CheckNextStarts(context);
    old_records_kept(context + " (after the next starts)");
  });
  std::printf("update: %d crash points, %d checks\n", crash_points, checks);
  EXPECT_GT(crash_points, 3);
}

}  // namespace
