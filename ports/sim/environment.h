#pragma once
// What the functions of sys/ and ui/desktop.h work on in the simulator: the
// drive, the desktop of the running program, the faults set for the desktop
// and the date it reads. The
// runner (or a test) installs them for as long as they are in use.
#include <optional>

#include "sys/clock.h"

namespace sim {

class Drive;
class Desktop;
class DesktopFaults;

struct Environment {
  Drive* drive = nullptr;
  Desktop* desktop = nullptr;
  DesktopFaults* desktop_faults = nullptr;  // none: the desktop never fails
  std::optional<sys::Date> today;           // empty: the real date
};

Environment& environment();

// Throw std::logic_error when nothing is installed.
Drive& current_drive();
Desktop& current_desktop();

// Installs a drive or a desktop for the lifetime of this object.
class UseDrive {
 public:
  explicit UseDrive(Drive& drive);
  ~UseDrive();
  UseDrive(const UseDrive&) = delete;
  UseDrive& operator=(const UseDrive&) = delete;

 private:
  Drive* m_previous;
};

class UseDesktop {
 public:
  explicit UseDesktop(Desktop& desktop);
  ~UseDesktop();
  UseDesktop(const UseDesktop&) = delete;
  UseDesktop& operator=(const UseDesktop&) = delete;

 private:
  Desktop* m_previous;
};

}  // namespace sim
