// The date and the end of the process.
#include <cstdlib>

#include "ports/win32/win32_port.h"
#include "sys/clock.h"
#include "sys/process.h"

namespace sys {

Date today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return Date{now.wYear, now.wMonth, now.wDay};
}

void end_process(int status) {
  std::exit(status);
}

}  // namespace sys
