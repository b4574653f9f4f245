#pragma once
// What the benchmarks share: a simulated drive C in a new temporary folder,
// used by the program's file operations while it lives, and notices that
// show nothing.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/notices.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"

class QuietNotices : public Notices {
 public:
  void Box(std::string_view, std::string_view) override {}
  void OwnerlessBox(std::string_view, std::string_view) override {}
  bool OwnerlessYesNo(std::string_view, std::string_view) override { return false; }
  [[noreturn]] void Stop() override { std::abort(); }
};

struct BenchDrive {
  BenchDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    drive.emplace(root);
    use.emplace(*drive);
  }
  ~BenchDrive() {
    use.reset();
    drive.reset();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::optional<sim::Drive> drive;
  std::optional<sim::UseDrive> use;
  QuietNotices notices;
};
