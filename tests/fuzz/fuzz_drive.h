#pragma once
// What the fuzz targets share: a fresh simulated drive C for each input, in
// a temporary directory that goes with it; the rules' notices, whose stop
// routine ends the rule with an exception; and a start of the whole program
// on a fixed day and screen.
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_entry.h"
#include "core/notices.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "scenario/runner.h"
#include "sim_target/sim_target.h"

namespace fuzz {

class FreshDrive {
 public:
  FreshDrive() : root_(MakeRoot()), drive_(root_), use_(drive_) {}
  ~FreshDrive() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FreshDrive(const FreshDrive&) = delete;
  FreshDrive& operator=(const FreshDrive&) = delete;

  sim::Drive& drive() { return drive_; }

 private:
  static std::filesystem::path MakeRoot() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velkorin-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      abort();
    return pattern;
  }

  std::filesystem::path root_;
  sim::Drive drive_;
  sim::UseDrive use_;
};

struct Stopped {};

class CountedNotices : public Notices {
 public:
  void Box(std::string_view, std::string_view) override { ++boxes; }
  void OwnerlessBox(std::string_view, std::string_view) override { ++boxes; }
  bool OwnerlessYesNo(std::string_view, std::string_view) override {
    ++boxes;
    return false;
  }
  [[noreturn]] void Stop() override { throw Stopped{}; }
  int boxes = 0;
};

inline std::string_view Bytes(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The folders and control files of a normal installation, with a schedule
// that holds the 5th.
inline void WriteInstallation(sim::Drive& drive) {
  drive.make_directories("C:\\KOV0");
  drive.make_directories("C:\\KOV");
  drive.make_directories("C:\\KOV2");
  drive.write_file("C:\\KOV0\\INSTMIRR.DEZ", "DON'T REMOVE THIS \r\n");
  drive.write_file("C:\\KOV0\\FRMDAY.txt", "3 5 10 12 20 25\r\n");
  drive.write_file("C:\\KOV0\\TOP.txt", "A B C D E F G H I J K L\r\n");
  drive.write_file("C:\\KOV0\\MIRPASW.txt", "1234\r\n");
  drive.write_file("C:\\KOV0\\MIREOP.txt", "1\r\n");
}

// Starts the program on the drive on 2026-12-05, on the runner's fixed
// screen, lets the lines act on it, and ends it.
inline void RunProgram(sim::Drive& drive, std::vector<std::string> lines = {}) {
  std::vector<std::string> script = {"today 2026-12-05", "start"};
  script.insert(script.end(), lines.begin(), lines.end());
  std::ostringstream out;
  sim::SimTarget target(drive, velkorin_main);
  scenario::Runner runner(std::move(script), target, out);
  runner.run();
}

}  // namespace fuzz
