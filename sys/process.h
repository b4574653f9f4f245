#pragma once
#include <exception>

namespace sys {

// Ends the process with this status. Open files are flushed and closed.
[[noreturn]] void end_process(int status);

// Where a desktop ends the program by unwinding instead of exiting (the
// simulator does), it throws a ProcessEnd. Catch-all guards must let it
// through: use guarded() from sys/guard.h.
struct ProcessEnd {
  // crashed: the simulator's power cut, with nothing of the program running
  // after it.
  enum class How { exited, killed, crashed, script_error };
  How how = How::exited;
  int status = 0;
};

}  // namespace sys
