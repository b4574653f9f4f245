#include "startup/exit_lock.h"

#include "registration/list_files.h"

namespace {

void ForgetCodes(ProgramState& state, int& exit_password, int& expected_code) {
  state.ExitCodeText.clear();
  state.NumberText.clear();
  state.RecordNumber.clear();
  expected_code = 0;
  exit_password = 0;
}

}  // namespace

CloseAnswer JudgeClose(ProgramState& state, int& exit_password, int& expected_code,
                       Notices& notices) {
  // Every attempt after registrations brings the backups up to date, even
  // one that is refused.
  if (state.RegisterCount >= 1)
    UpdateLists(state, notices, lists_replay);
  if (state.CloseArmed != 1)
    return CloseAnswer::not_armed;

  switch (state.LockState) {
    case ProgramState::lock_builtin_code:
      expected_code = builtin_exit_code;
      break;
    case ProgramState::lock_password_file:
      expected_code = exit_password;
      break;
    default:
      ForgetCodes(state, exit_password, expected_code);
      state.EnteredCode = 0;
      return CloseAnswer::locked;
  }

  state.RegisterCount = 0;
  if (state.EnteredCode == expected_code)
    return CloseAnswer::right_code;
  ForgetCodes(state, exit_password, expected_code);
  state.LockState = ProgramState::lock_locked;
  return CloseAnswer::wrong_code;
}
