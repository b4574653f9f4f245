// The faults of the simulated desktop: which operation each one reaches, and
// what it does there.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "ports/sim/desktop_faults.h"

namespace {

using sim::DesktopFault;
using sim::DesktopFaultEffect;
using sim::DesktopFaults;
using sim::DesktopOp;

// Builds a fault that makes the take return true, with "test" as its origin.
DesktopFault failing(DesktopOp op, int countdown) {
  return {op, countdown, DesktopFaultEffect::fail, "test"};
}

// Each fault counts only the operations of its own kind, from the moment it
// is set; it fires once and is gone.
TEST(DesktopFaults, CountOnlyTheirOwnKind) {
  // The three vectors are parallel: failed[i] is what take(ops[i]) must return.
  struct Case {
    std::vector<DesktopFault> faults;
    std::vector<DesktopOp> ops;
    std::vector<bool> failed;
  };
  // Second row: the countdown of 2 on create skips font and menu, and fires on the second create
  // at index 3. Third row: both font faults count every font op, so they fire on the first and
  // second takes and the third finds none. Fourth row: the order faults were added in does not
  // matter.
  const Case cases[] = {
      {{failing(DesktopOp::create, 1)}, {DesktopOp::create, DesktopOp::create}, {true, false}},
      {{failing(DesktopOp::create, 2)},
       {DesktopOp::font, DesktopOp::create, DesktopOp::menu, DesktopOp::create},
       {false, false, false, true}},
      {{failing(DesktopOp::font, 1), failing(DesktopOp::font, 2)},
       {DesktopOp::font, DesktopOp::font, DesktopOp::font},
       {true, true, false}},
      {{failing(DesktopOp::dialog, 1), failing(DesktopOp::resource, 1)},
       {DesktopOp::resource, DesktopOp::dialog},
       {true, true}},
  };
  for (const Case& c : cases) {
    DesktopFaults faults;
    for (const DesktopFault& fault : c.faults)
      faults.add(fault);
    for (std::size_t i = 0; i < c.ops.size(); ++i)
      EXPECT_EQ(faults.take(c.ops[i]), c.failed[i]) << i;
    // Every fault in these rows fired, and firing removes it, so nothing is left pending.
    EXPECT_TRUE(faults.pending().empty());
  }
}

// raise throws sim::InjectedDesktopFault and out_of_memory throws std::bad_alloc. A fault that
// throws is still used up, so the next font take returns false.
TEST(DesktopFaults, RaiseOrRunOutOfMemory) {
  DesktopFaults faults;
  faults.add({DesktopOp::dialog, 1, DesktopFaultEffect::raise, "raise"});
  faults.add({DesktopOp::font, 1, DesktopFaultEffect::out_of_memory, "memory"});
  EXPECT_THROW(faults.take(DesktopOp::dialog), sim::InjectedDesktopFault);
  EXPECT_THROW(faults.take(DesktopOp::font), std::bad_alloc);
  EXPECT_FALSE(faults.take(DesktopOp::font));
}

// With a countdown of 3, one take leaves the fault pending. Its origin string is kept so it can
// name the fault that was never reached.
TEST(DesktopFaults, NotReachedStaysPending) {
  DesktopFaults faults;
  faults.add({DesktopOp::brush, 3, DesktopFaultEffect::fail, "fail brush 3 (line 1)"});
  EXPECT_FALSE(faults.take(DesktopOp::brush));
  ASSERT_EQ(faults.pending().size(), 1u);
  EXPECT_EQ(faults.pending().front().origin, "fail brush 3 (line 1)");
}

}  // namespace
