// velkorin-sim [--drive DIR] [--expect FILE] SCRIPT
// velkorin-sim --help
//
// Runs a scenario script against the program on the simulated desktop and
// prints the transcript. With --expect, compares it with FILE and prints a
// unified diff when they differ. Exit status: 0 when the script ran to its
// end, 1 for a script error or a difference, 2 for wrong arguments. --help
// prints a summary of the options, the commands and the exit statuses.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/main_entry.h"
#include "ports/sim/drive.h"
#include "scenario/help.h"
#include "scenario/runner.h"
#include "scenario/script.h"
#include "sim_target/sim_target.h"
#include "sim_target/watchdog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Arguments {
  std::optional<fs::path> drive;
  std::optional<fs::path> expect;
  fs::path script;
};

std::optional<Arguments> parse_arguments(int argc, char** argv) {
  Arguments arguments;
  bool have_script = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if ((word == "--drive" || word == "--expect") && i + 1 < argc) {
      (word == "--drive" ? arguments.drive : arguments.expect) = fs::path(argv[++i]);
    } else if (!word.starts_with("--") && !have_script) {
      arguments.script = word;
      have_script = true;
    } else {
      return std::nullopt;
    }
  }
  if (!have_script)
    return std::nullopt;
  return arguments;
}

std::optional<std::string> read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A directory for drive C that is removed again at the end.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "velkorin-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category());
    m_path = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// Prints `diff -u` of the expected transcript and the one we got.
void print_difference(const fs::path& expected, const std::string& transcript) {
  TemporaryDirectory folder;
  const fs::path actual = folder.path() / "transcript";
  std::ofstream(actual, std::ios::binary) << transcript;
  const std::string expected_name = expected.string();
  const std::string actual_name = actual.string();
  const char* argv[] = {"diff",
                        "-u",
                        "--label",
                        expected_name.c_str(),
                        "--label",
                        "transcript",
                        expected_name.c_str(),
                        actual_name.c_str(),
                        nullptr};
  std::cout.flush();
  pid_t child = 0;
  if (posix_spawnp(&child, "diff", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::cout << "the transcript differs from " << expected_name << '\n';
    return;
  }
  int status = 0;
  waitpid(child, &status, 0);
}

int run(const Arguments& arguments, const fs::path& drive_root) {
  const auto script = read_whole(arguments.script);
  if (!script) {
    std::cerr << "velkorin-sim: cannot read " << arguments.script << '\n';
    return 2;
  }
  std::optional<std::string> expected;
  if (arguments.expect) {
    expected = read_whole(*arguments.expect);
    if (!expected) {
      std::cerr << "velkorin-sim: cannot read " << *arguments.expect << '\n';
      return 2;
    }
  }
  sim::Drive drive(drive_root);
  sim::SimTarget target(drive, velkorin_main);
  scenario::Runner runner(scenario::split_lines(*script), target, std::cout);
  int status = runner.run();
  if (expected && *expected != runner.transcript()) {
    print_difference(*arguments.expect, runner.transcript());
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    scenario::print_help(std::cout, scenario::Player::simulator);
    return 0;
  }
  const auto arguments = parse_arguments(argc, argv);
  if (!arguments) {
    std::cerr << scenario::usage(scenario::Player::simulator)
              << "(velkorin-sim --help for the commands and exit statuses)\n";
    return 2;
  }
  try {
    // The temporary drive belongs to this process, so that it goes whatever
    // becomes of the script's.
    std::optional<TemporaryDirectory> temporary;
    fs::path drive_root;
    if (arguments->drive) {
      drive_root = *arguments->drive;
      fs::create_directories(drive_root);
    } else {
      temporary.emplace();
      drive_root = temporary->path();
    }
    // A program that never waits for the operator again, or a script step
    // that never ends, would hang the test run; the watchdog turns that into
    // a failure and says which of them it was.
    constexpr unsigned watchdog_seconds = 60;
    return sim::run_watched(
        [&] {
          try {
            return run(*arguments, drive_root);
          } catch (const std::exception& error) {
            std::cerr << "velkorin-sim: " << error.what() << '\n';
            return 2;
          }
        },
        watchdog_seconds,
        [](const sim::Progress& progress) {
          std::cerr << "velkorin-sim: line " << progress.line << ": "
                    << (progress.in_program ? "the program did not come back from "
                                            : "the script's own command, not the program, hung: ")
                    << progress.command << " did not finish within " << watchdog_seconds
                    << " seconds\n";
        });
  } catch (const std::exception& error) {
    std::cerr << "velkorin-sim: " << error.what() << '\n';
    return 2;
  }
}
