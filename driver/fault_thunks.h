#pragma once
// The parts of the thunks that make the program's calls fail (faults) and
// that give it the attributes Windows would report (attributes).
#include <cstdint>

#include "driver/emitter.h"

namespace windrive {

// The calls of one import that count as operations of a kind, and how such a
// call fails.
struct FaultCall {
  enum class Streams {
    none,
    mark,         // a write: its stream has data that no flush has taken
    unmark,       // a flush: takes what the stream had
    only_marked,  // a close: is a flush only when the stream had data
  };
  int op = -1;                // scenario::FaultOp, or -1: not counted
  int arguments = 0;          // 32-bit arguments
  bool c_library = false;     // cdecl, and sets errno as well
  std::uint32_t failure = 0;  // what the call returns when it fails
  int stream = -1;            // the argument with the FILE*
  Streams streams = Streams::none;
  bool only_painting = false;  // counted between BeginPaint and EndPaint only
  bool closes = false;         // closes its stream all the same when it fails
};

// The start of a thunk: counts the call and, when a fault is due, makes it
// fail and returns to the program, or ends the process. Otherwise it falls
// through to the code that follows, with registers and stack as on entry.
void emit_fault_check(Emitter& e, std::uint32_t base, std::uint32_t real, const FaultCall& call);

// A whole thunk for GetFileAttributesW (no `data_argument`) or
// FindFirstFileW (`data_argument` 1): calls the real function, then puts in
// the attributes of the attribute table for the path of argument 0.
void emit_attribute_thunk(Emitter& e, std::uint32_t base, std::uint32_t real, int arguments,
                          int data_argument);

}  // namespace windrive
