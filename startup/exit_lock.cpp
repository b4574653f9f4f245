/*
 * Judges a close attempt. Backups are replayed first, then the armed flag and the lock state
 * choose the expected code. A wrong code locks the exit, so every later attempt returns locked.
 */
#include "startup/exit_lock.h"

#include "registration/list_files.h"

namespace {

void ForgetCodes(ProgramState& state) {
  state.ExitCodeText.clear();
  state.NumberText.clear();
  state.ExpectedCode = 0;
  state.ExitPassword = 0;
}

}  // namespace

CloseAnswer JudgeClose(ProgramState& state, Notices& notices) {
  // Every attempt after registrations brings the backups up to date, even
  // one that is refused.
  if (state.RegisterCount >= 1)
    UpdateLists(state, notices, lists_replay);
  if (state.CloseArmed != 1)
    return CloseAnswer::not_armed;

  switch (state.LockState) {
    case ProgramState::lock_builtin_code:
      state.ExpectedCode = builtin_exit_code;
      break;
    case ProgramState::lock_password_file:
      state.ExpectedCode = state.ExitPassword;
      break;
    default:
      ForgetCodes(state);
      state.EnteredCode = 0;
      return CloseAnswer::locked;
  }

  // Once the code is checked, the registration count is reset, and the next attempt replays only
  // if new registrations follow.
  state.RegisterCount = 0;
  if (state.EnteredCode == state.ExpectedCode)
    return CloseAnswer::right_code;
  ForgetCodes(state);
  state.LockState = ProgramState::lock_locked;
  return CloseAnswer::wrong_code;
}
