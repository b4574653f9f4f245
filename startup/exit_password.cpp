/*
 * Reads the exit password file. A missing file selects the built-in code. A password file that
 * yields no usable number from 1 to 1000001 ends the process, and the failure path passed to
 * sys::guarded also shows a box and ends it.
 */
#include "startup/exit_password.h"

#include "core/control_file.h"
#include "core/paths.h"
#include "sys/files.h"
#include "sys/guard.h"
#include "sys/process.h"

namespace {

constexpr int highest_password = 1000001;

}  // namespace

void ReadExitPassword(ProgramState& state, Notices& notices) {
  // Starting at 0 means a file that gives no number fails the range check below.
  state.ExitPassword = 0;
  sys::guarded(
      [&] {
        auto file = sys::File::open(paths::exit_password, "rt");
        if (!file) {
          state.LockState = ProgramState::lock_builtin_code;
          notices.Box("MIRPASW ありません", "--- ");
          return;
        }
        FirstNumber first = ReadFirstNumber(*file);
        bool out_of_range = false;
        // An empty file leaves LockState as it was and ExitPassword at 0, so it is refused below.
        if (!first.end_of_file) {
          state.LockState = ProgramState::lock_password_file;
          if (first.number) {
            state.ExitPassword = first.number->value;
            out_of_range = first.number->out_of_range;
          }
        }
        file->flush();
        file->close();
        // Only a password from 1 up can ever be typed at the close check.
        if (out_of_range || state.ExitPassword > highest_password || state.ExitPassword <= 0) {
          NamedErrorBox(notices, "PASW FILE");
          sys::end_process(0);
        }
      },
      [&] {
        notices.Box("PASSWORD", "ERROR");
        sys::end_process(0);
      });
}
