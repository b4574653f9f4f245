#pragma once
// The exit lock: whether the registration window may close, judged from the
// code that Close took and the lock state. The rule takes the shared state,
// so it runs without a window in the unit tests.
#include "core/notices.h"
#include "core/program_state.h"

// The code that opens the lock while there is no password file.
inline constexpr int builtin_exit_code = 586;

enum class CloseAnswer {
  not_armed,   // Close was not pressed first
  locked,      // an earlier wrong code has locked the exit
  wrong_code,  // the code does not match: the exit locks now
  right_code,  // the window may close
};

// Brings the backups up to date when there were registrations, then judges
// the code. The replay's boxes go through `notices`; the answer's own box is
// the caller's. A wrong code, and every check once locked, forgets the codes
// and the entry's number.
CloseAnswer JudgeClose(ProgramState& state, Notices& notices);
