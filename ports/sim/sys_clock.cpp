// sys/clock.h in the simulator: the date a script sets, else the real one.
#include <ctime>

#include "ports/sim/environment.h"
#include "sys/clock.h"

namespace sys {

Date today() {
  if (sim::environment().today)
    return *sim::environment().today;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace sys
