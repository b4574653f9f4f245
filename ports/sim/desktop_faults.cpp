#include "ports/sim/desktop_faults.h"

#include <new>
#include <optional>

#include "ports/sim/environment.h"

namespace sim {

bool DesktopFaults::take(DesktopOp op) {
  std::optional<DesktopFault> due;
  for (auto it = m_faults.begin(); it != m_faults.end();) {
    if (it->op == op && --it->countdown <= 0) {
      if (!due)
        due = *it;
      it = m_faults.erase(it);
    } else {
      ++it;
    }
  }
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
