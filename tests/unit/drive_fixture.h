#pragma once
// What the rules' tests start from: a simulated drive C in a new temporary
// folder, used by the program's file operations while the fixture lives, the
// program's state and a recorded notices channel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "tests/unit/recorded_notices.h"

class DriveFixture : public ::testing::Test {
 protected:
  DriveFixture() : root(MakeRoot()), drive(root), use(drive) {}
  ~DriveFixture() override { std::filesystem::remove_all(root); }

  // The control directory and the two data directories of an installation.
  void MakeDataDirectories() {
    drive.make_directories("C:\\KOV0");
    drive.make_directories("C:\\KOV");
    drive.make_directories("C:\\KOV2");
  }

  // The schedule 3 5 10 12 20 25 with today the 5th, and the edit option on:
  // the state the start-up leaves for Register on a normal drive.
  void ScheduleOfTheFifth() {
    const int schedule[] = {3, 5, 10, 12, 20, 25};
    for (int i = 0; i < 6; ++i)
      state.Schedule[i + 1] = schedule[i];
    state.ScheduleCount = 6;
    state.TodayPosition = 2;
    state.EditOption = ProgramState::edit_option_on;
  }

  std::string Read(const std::string& path) { return drive.read_file(path).value_or("<missing>"); }

  std::filesystem::path root;
  sim::Drive drive;
  sim::UseDrive use;
  ProgramState state;
  RecordedNotices notices;

 private:
  static std::filesystem::path MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkorin-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }
};
