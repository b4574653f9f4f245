/*
 * Holds the single shared Environment, returns its installed drive or desktop or throws when there
 * is none, and lets UseDrive and UseDesktop install one for a scope. Each of them restores the
 * previous pointer, so installs can nest.
 */
#include "ports/sim/environment.h"

#include <stdexcept>

namespace sim {

Environment& environment() {
  static Environment installed;
  return installed;
}

Drive& current_drive() {
  if (environment().drive == nullptr)
    throw std::logic_error("no simulated drive is installed");
  return *environment().drive;
}

Desktop& current_desktop() {
  if (environment().desktop == nullptr)
    throw std::logic_error("no simulated desktop is running");
  return *environment().desktop;
}

UseDrive::UseDrive(Drive& drive) : m_previous(environment().drive) {
  environment().drive = &drive;
}
UseDrive::~UseDrive() {
  environment().drive = m_previous;
}

UseDesktop::UseDesktop(Desktop& desktop) : m_previous(environment().desktop) {
  environment().desktop = &desktop;
}
UseDesktop::~UseDesktop() {
  environment().desktop = m_previous;
}

}  // namespace sim
