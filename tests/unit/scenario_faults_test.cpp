// The operations and reasons of `fail`, as both targets take them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "scenario/faults.h"

namespace {

using scenario::FaultOp;
using scenario::FaultReason;

struct Taken {
  const char* op;
  const char* reason;
  FaultOp expected_op;
  FaultReason expected_reason;
};

// The word "throw" is taken as FaultReason::raise, and window accepts two different reasons, so
// one operation can map to more than one kind.
TEST(ScenarioFaults, TakesEachOperationWithItsReasons) {
  const Taken cases[] = {
      {"open", "missing", FaultOp::open, FaultReason::missing},
      {"write", "denied", FaultOp::write, FaultReason::denied},
      {"flush", "crash", FaultOp::flush, FaultReason::crash},
      {"replace", "exists", FaultOp::replace, FaultReason::exists},
      {"rmdir", "throw", FaultOp::rmdir, FaultReason::raise},
      {"create", "memory", FaultOp::create, FaultReason::memory},
      {"brush", "other", FaultOp::brush, FaultReason::other},
      {"resource", "throw", FaultOp::resource, FaultReason::raise},
      {"window", "throw", FaultOp::window, FaultReason::raise},
      {"window", "memory", FaultOp::window, FaultReason::memory},
  };
  // Streaming the words after each check names the failing row, since a table test otherwise
  // reports only the line inside the loop.
  for (const Taken& c : cases) {
    const scenario::FaultKind kind = scenario::parse_fault(c.op, c.reason);
    EXPECT_EQ(kind.op, c.expected_op) << c.op;
    EXPECT_EQ(kind.reason, c.expected_reason) << c.op << " " << c.reason;
  }
  // is_desktop separates the operations: create and window count as desktop ones, rmdir does not.
  EXPECT_TRUE(scenario::is_desktop(FaultOp::create));
  EXPECT_TRUE(scenario::is_desktop(FaultOp::window));
  EXPECT_FALSE(scenario::is_desktop(FaultOp::rmdir));
}

// One refused pair of words and the exact text the thrown error must carry.
struct Refused {
  const char* op;
  const char* reason;
  const char* message;
};

// The error text comes in three shapes: an unknown operation, a general "no such failure", and "no
// such failure of <op>". The test pins each exact message, so changing their wording breaks it.
TEST(ScenarioFaults, RefusesWhatAnOperationCannotDo) {
  const Refused cases[] = {
      {"close", "denied", "no such operation: close"},
      {"open", "memory", "no such failure: memory"},
      {"open", "later", "no such failure: later"},
      {"create", "crash", "no such failure of create: crash"},
      {"brush", "throw", "no such failure of brush: throw"},
      {"brush", "memory", "no such failure of brush: memory"},
      {"window", "denied", "no such failure of window: denied"},
      {"window", "other", "no such failure of window: other"},
  };
  for (const Refused& c : cases) {
    // When parse_fault returns instead of throwing, ADD_FAILURE records it and the loop moves on
    // to the next case.
    try {
      scenario::parse_fault(c.op, c.reason);
      ADD_FAILURE() << c.op << " " << c.reason << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
