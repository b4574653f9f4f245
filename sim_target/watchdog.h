#pragma once
// A watchdog for the scenario runner: the script runs in a child process, and
// one that does not end in time is killed by the parent, which still holds
// the temporary drive and can say where the script stood.
#include <cstddef>
#include <functional>
#include <string_view>

namespace sim {

// Where the runner is, kept in memory that the watching parent shares.
struct Progress {
  std::size_t line = 0;     // the script line being carried out
  bool in_program = false;  // the program, not the script, has control
  char command[16] = {};    // the command of that line, cut to fit

  void set_command(std::string_view name);
};

Progress& progress();

// Runs `body` in a child process and returns its status. When it has not
// ended after `seconds`, the child is killed, `on_timeout` runs here with the
// child's last progress, and the result is 1.
int run_watched(const std::function<int()>& body, unsigned seconds,
                const std::function<void(const Progress&)>& on_timeout);

}  // namespace sim
