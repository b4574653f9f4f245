#pragma once
// What the simulated shell was asked to open, for the tests to read; and
// whether it refuses, as a system without a program for the document does.
#include <string>
#include <vector>

namespace sim {

struct ShellRecord {
  std::vector<std::string> opened;  // paths, in the order they were opened
  bool refuses = false;
};

ShellRecord& shell_record();

}  // namespace sim
