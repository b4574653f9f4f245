// Crash points: the program ends at once at the 1st, 2nd, 3rd … operation of
// every kind, losing what it had not flushed, as in a power cut, until a run
// meets none. After each crash the drive must hold every record whose
// position was shown, whole and once; every backup must be its old content or
// its new one; the backup list must name every slot registered since the
// last complete replay; and the program must start again on that drive.
//
// The flows run on the simulated desktop, and on VELKORIN.exe under Wine as
// well when VELKORIN_CRASH_DRIVE names velkorin-drive.exe and WINEPREFIX its
// prefix (scripts/crash_points_win).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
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

fs::path MakeTemporaryDirectory(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// Where a flow runs: an empty drive, a script played on it, and its files.
class Machine {
 public:
  virtual ~Machine() = default;
  virtual void Empty() = 0;
  virtual std::string Run(const Lines& lines) = 0;
  // The fault of the last run was never reached.
  virtual bool FaultUnreached(const std::string& transcript) const = 0;
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
};

class SimMachine : public Machine {
 public:
  SimMachine() : root_(MakeTemporaryDirectory("crash-points")), drive_(root_) {}
  ~SimMachine() override { fs::remove_all(root_); }

  void Empty() override {
    fs::remove_all(root_);
    fs::create_directories(root_);
    drive_ = sim::Drive(root_);
  }
  std::string Run(const Lines& lines) override {
    std::ostringstream out;
    sim::SimTarget target(drive_, velkorin_main);
    scenario::Runner runner(lines, target, out);
    runner.run();
    return runner.transcript();
  }
  bool FaultUnreached(const std::string&) const override {
    return !drive_.pending_faults().empty();
  }
  std::optional<std::string> Read(const std::string& path) const override {
    return drive_.read_file(path);
  }

 private:
  fs::path root_;
  sim::Drive drive_;
};

// VELKORIN.exe under Wine, through velkorin-drive; drive C is the prefix's.
class WineMachine : public Machine {
 public:
  WineMachine(std::string driver, const fs::path& prefix)
      : driver_(std::move(driver)),
        drive_c_(prefix / "drive_c"),
        scripts_(MakeTemporaryDirectory("crash-points-win")) {
    std::ifstream list(prefix / "velkorin-system-entries");
    for (std::string name; std::getline(list, name);)
      system_.insert(name);
  }
  ~WineMachine() override { fs::remove_all(scripts_); }

  void Empty() override {
    for (const auto& entry : fs::directory_iterator(drive_c_)) {
      if (!system_.count(entry.path().filename().string()))
        fs::remove_all(entry.path());
    }
  }
  std::string Run(const Lines& lines) override {
    const fs::path script = scripts_ / "flow.scn";
    {
      std::ofstream out(script, std::ios::binary);
      for (const std::string& line : lines)
        out << line << '\n';
    }
    std::string windows_path = "Z:" + script.string();
    for (char& c : windows_path) {
      if (c == '/')
        c = '\\';
    }
    const std::string command = "wine '" + driver_ + "' '" + windows_path + "' 2>/dev/null";
    std::string transcript;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        transcript.append(buffer, got);
      pclose(pipe);
    }
    return transcript;
  }
  bool FaultUnreached(const std::string& transcript) const override {
    return transcript.find("with a fault not reached") != std::string::npos;
  }
  // Wine keeps the case a name was made with; Windows paths ignore it.
  std::optional<std::string> Read(const std::string& path) const override {
    fs::path at = drive_c_;
    std::istringstream parts(path.substr(3));
    for (std::string part; std::getline(parts, part, '\\');) {
      bool found = false;
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(at, error)) {
        if (strcasecmp(entry.path().filename().c_str(), part.c_str()) == 0) {
          at = entry.path();
          found = true;
          break;
        }
      }
      if (!found)
        return std::nullopt;
    }
    if (!fs::is_regular_file(at))
      return std::nullopt;
    std::ifstream in(at, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string driver_;
  fs::path drive_c_;
  fs::path scripts_;
  std::set<std::string> system_;
};

std::vector<std::string> Targets() {
  std::vector<std::string> targets = {"sim"};
  if (std::getenv("VELKORIN_CRASH_DRIVE") != nullptr && std::getenv("WINEPREFIX") != nullptr)
    targets.push_back("wine");
  return targets;
}

std::unique_ptr<Machine> MakeMachine(const std::string& target) {
  if (target == "wine")
    return std::make_unique<WineMachine>(std::getenv("VELKORIN_CRASH_DRIVE"),
                                         std::getenv("WINEPREFIX"));
  return std::make_unique<SimMachine>();
}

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

class CrashPoints : public ::testing::TestWithParam<std::string> {
 protected:
  CrashPoints() : machine(MakeMachine(GetParam())) {}

  std::string Run(Lines lines) { return machine->Run(lines); }

  std::string Read(const std::string& path) { return machine->Read(path).value_or(""); }

  void Check(bool condition, const std::string& what) {
    ++checks;
    EXPECT_TRUE(condition) << what;
  }

  // Runs the flow once for every crash point; `after` checks the drive.
  void Exhaust(const Flow& flow, const std::function<void(const std::string&)>& after) {
    for (const char* op :
         {"open", "write", "flush", "rename", "replace", "remove", "mkdir", "rmdir"}) {
      for (int n = 1;; ++n) {
        machine->Empty();
        Lines lines = flow.setup;
        lines.push_back(std::string("fail ") + op + " " + std::to_string(n) + " crash");
        lines.push_back("start");
        lines.insert(lines.end(), flow.actions.begin(), flow.actions.end());
        const std::string transcript = Run(lines);
        if (machine->FaultUnreached(transcript))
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
    const bool lists_gone = !machine->Read("C:\\KOV0\\XXX4.DEZ");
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

  std::unique_ptr<Machine> machine;
  int crash_points = 0;
  int checks = 0;
};

TEST_P(CrashPoints, RegistrationsIntoSeveralSlots) {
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
  std::printf("%s, registrations: %d crash points, %d checks\n", GetParam().c_str(), crash_points,
              checks);
  EXPECT_GT(crash_points, 20);
}

TEST_P(CrashPoints, TheCloseChecksReplay) {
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
    CheckRecords(flow, context, !machine->Read("C:\\KOV0\\XXX4.DEZ"));
    CheckBackups(flow, context);
    CheckNextStarts(context);
  });
  std::printf("%s, replay: %d crash points, %d checks\n", GetParam().c_str(), crash_points, checks);
  EXPECT_GT(crash_points, 10);
}

// Month-end archiving: November's 5.txt (with its backup) and 10.txt go to
// the archive as December's 5th and 10th are registered, then the day ends
// with the replay. Each of November's records, and November's backup, is
// whole in exactly one place, the slot folders or the archive; the next
// registration for the 5th lands in a file of December alone, at the
// position it shows.
TEST_P(CrashPoints, TheMonthEndArchive) {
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
    // The archive names a moved file after its slot, with "-2", "-3" … when
    // the name was taken.
    std::vector<std::string> files{slot_file};
    for (const char* stem : {"5", "10"}) {
      for (int copy = 1; copy <= 4; ++copy) {
        files.push_back(archive + "\\" + stem + (copy > 1 ? "-" + std::to_string(copy) : "") +
                        ".txt");
      }
    }
    int found = 0;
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
    CheckRecords(flow, context, !machine->Read("C:\\KOV0\\XXX4.DEZ"));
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

TEST_P(CrashPoints, TheFirstStartOnAnEmptyDrive) {
  Flow flow{"first start", {"today 2026-12-05"}, {}, {}, {}};
  Exhaust(flow, [&](const std::string& context) { CheckNextStarts(context); });
  std::printf("%s, first start: %d crash points, %d checks\n", GetParam().c_str(), crash_points,
              checks);
  EXPECT_GT(crash_points, 3);
}

TEST_P(CrashPoints, TheUpdateOfAnOlderInstallation) {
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
  std::printf("%s, update: %d crash points, %d checks\n", GetParam().c_str(), crash_points, checks);
  EXPECT_GT(crash_points, 3);
}

INSTANTIATE_TEST_SUITE_P(Targets, CrashPoints, ::testing::ValuesIn(Targets()),
                         [](const auto& info) { return info.param; });

}  // namespace
