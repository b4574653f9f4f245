// sys/process.h in the simulator: the end of the process unwinds to the runner.
#include "sys/process.h"

namespace sys {

void end_process(int status) {
  throw ProcessEnd{ProcessEnd::How::exited, status};
}

}  // namespace sys
