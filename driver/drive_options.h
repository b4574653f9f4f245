#pragma once
// The driver's own options, before the script:
//
//   --program EXE       drive EXE rather than the VELKORIN.exe beside the driver
//   --times FILE        write how long the program took to answer each action
//   --memory-at SECONDS when the script ends, wait until the program has run
//                       that long and write its peak working set to the times
//   --kill LINE:INPUT:MICROS
//                       kill the program that long after the INPUTth input
//                       the driver gives it in line LINE (0: the line's
//                       start), and say on standard error where it was
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace windrive {

struct KillPlan {
  std::size_t line = 0;
  int input = 0;
  std::uint32_t delay_us = 0;
};

struct DriveOptions {
  std::wstring program;
  std::wstring times;
  int memory_at_seconds = 0;
  std::optional<KillPlan> kill;
  std::wstring script;
};

// Nothing when the arguments are not of this form.
std::optional<DriveOptions> parse_options(const std::vector<std::wstring>& arguments);

}  // namespace windrive
