#pragma once
// The commands of a scenario script, as a table from name to handler.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

class Runner;

enum class When { stopped, running, any };

struct Command {
  std::string_view name;
  When when;
  bool operator_action;  // the program waits for these
  std::size_t min_arguments;
  std::size_t max_arguments;
  const char* usage;
  void (*run)(Runner& runner, const std::vector<std::string>& arguments);
};

const Command* find_command(std::string_view name);

// Every command, in the order of the table (for a summary of the language).
std::span<const Command> all_commands();

}  // namespace scenario
