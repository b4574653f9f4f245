#pragma once
// The summary of the scenario language that `velkorin-sim --help` and
// `scripts/drive --help` print: the program's options, the commands, the ids
// of the controls and the exit statuses.
#include <ostream>
#include <span>
#include <string_view>

namespace scenario {

// The program that plays the scripts: the simulator, or the real program
// under Wine through velkorin-drive.exe.
enum class Player { simulator, driver };

// The usage line, with its line end.
std::string_view usage(Player player);
void print_help(std::ostream& out, Player player);

// The controls of the registration window that scripts name by id: a single
// one (first == last) or a run of them. The label is the control's text in
// the program, in UTF-8; empty when it has none of its own.
struct ControlIds {
  int first;
  int last;
  std::u8string_view label;
  std::string_view what;
};
std::span<const ControlIds> control_ids();

}  // namespace scenario
