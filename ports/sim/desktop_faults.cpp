/*
 * Applies the desktop faults set for a run: take() asks take_due for a fault of the given
 * operation and turns its effect into a true result, an InjectedDesktopFault or a std::bad_alloc,
 * and desktop_fault_due reaches those faults through the environment.
 */
#include "ports/sim/desktop_faults.h"

#include <new>
#include <optional>

#include "ports/sim/environment.h"
#include "ports/sim/fault_countdown.h"

namespace sim {

bool DesktopFaults::take(DesktopOp op) {
  const std::optional<DesktopFault> due = take_due(m_faults, op);
  if (!due)
    return false;
  switch (due->effect) {
    case DesktopFaultEffect::fail:
      return true;
    case DesktopFaultEffect::raise:
      throw InjectedDesktopFault();
    case DesktopFaultEffect::out_of_memory:
      throw std::bad_alloc();
  }
  return true;
}

bool desktop_fault_due(DesktopOp op) {
  DesktopFaults* faults = environment().desktop_faults;
  return faults != nullptr && faults->take(op);
}

}  // namespace sim
