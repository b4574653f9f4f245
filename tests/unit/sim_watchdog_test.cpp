// The scenario runner's watchdog: a script that ends in time gives its own
// status; one that does not is killed and reported with the line it was on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "sim_target/watchdog.h"

namespace {

struct WatchCase {
  const char* what;
  unsigned sleep_seconds;  // how long the watched body takes
  bool in_program;
  int status;
  bool timed_out;
};

TEST(SimWatchdog, EndsWhatDoesNotComeBack) {
  const WatchCase cases[] = {
      {"in time", 0, false, 3, false},
      {"the script's own step hangs", 5, false, 1, true},
      {"the program hangs", 5, true, 1, true},
  };
  for (const WatchCase& c : cases) {
    std::optional<sim::Progress> reported;
    const int status = sim::run_watched(
        [&] {
          sim::progress() = sim::Progress{12, c.in_program, {}};
          sim::progress().set_command("mkdir-with-a-long-name");
          sleep(c.sleep_seconds);
          return 3;
        },
        1, [&](const sim::Progress& progress) { reported = progress; });
    EXPECT_EQ(status, c.status) << c.what;
    ASSERT_EQ(reported.has_value(), c.timed_out) << c.what;
    if (reported) {
      EXPECT_EQ(reported->line, 12u) << c.what;
      EXPECT_EQ(reported->in_program, c.in_program) << c.what;
      EXPECT_STREQ(reported->command, "mkdir-with-a-lo") << c.what;
    }
  }
}

}  // namespace
