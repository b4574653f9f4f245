#pragma once
// Faults of the simulated desktop: the Nth window creation, menu, font,
// brush, dialog or resource look-up from the moment the fault is set fails,
// or raises an exception in the program, so that every message of the
// windowing layer can be shown; the Nth time the program shows or hides a
// window, gives it the focus, or reads or sets its text raises one, so that
// the program's own guards around those can be. The scenario runner sets
// them with `fail`.
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

enum class DesktopOp { create, menu, font, brush, dialog, resource, window };

// What a fault does when its operation is reached: the operation fails, or
// it raises an exception in the program, or it runs out of memory
// (std::bad_alloc).
enum class DesktopFaultEffect { fail, raise, out_of_memory };

struct DesktopFault {
  DesktopOp op = DesktopOp::create;
  int countdown = 1;
  DesktopFaultEffect effect = DesktopFaultEffect::fail;
  std::string origin;  // names the fault in messages
};

// The exception a `raise` fault throws into the program.
class InjectedDesktopFault : public std::runtime_error {
 public:
  InjectedDesktopFault()
      : std::runtime_error("an exception injected into an operation of the desktop") {}
};

class DesktopFaults {
 public:
  void add(const DesktopFault& fault) { m_faults.push_back(fault); }
  // Counts one operation of this kind; true when it is to fail. A fault
  // that raises throws from here.
  bool take(DesktopOp op);
  // Faults not reached yet.
  const std::vector<DesktopFault>& pending() const { return m_faults; }

 private:
  std::vector<DesktopFault> m_faults;
};

// take() on the faults installed in the environment; false when none are.
bool desktop_fault_due(DesktopOp op);

}  // namespace sim
