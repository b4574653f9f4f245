#pragma once
// The commands of a scenario script, as a table from name to handler.
#include <cstddef>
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

}  // namespace scenario
