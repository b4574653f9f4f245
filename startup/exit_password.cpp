#include "startup/exit_password.h"

#include "startup/boxes.h"
#include "startup/control_file.h"
#include "startup/paths.h"
#include "sys/files.h"
#include "sys/guard.h"
#include "sys/process.h"
#include "window/ck2_window.h"

namespace {

constexpr int highest_password = 1000001;

}  // namespace

void ReadExitPassword(TCK2Window& window) {
  ProgramState& state = window.State();
  window.ExitPassword = 0;
  sys::guarded(
      [&] {
        auto file = sys::File::open(paths::exit_password, "rt");
        if (!file) {
          state.LockState = ProgramState::lock_builtin_code;
          WindowBox(window, "MIRPASW ありません", "--- ");
          return;
        }
        FirstNumber first = ReadFirstNumber(*file);
        bool out_of_range = false;
        if (!first.end_of_file) {
          state.LockState = ProgramState::lock_password_file;
          if (first.number) {
            window.ExitPassword = first.number->value;
            out_of_range = first.number->out_of_range;
          }
        }
        file->flush();
        file->close();
        // Only a password from 1 up can ever be typed at the close check.
        if (out_of_range || window.ExitPassword > highest_password || window.ExitPassword <= 0) {
          NamedErrorBox(window, "PASW FILE");
          sys::end_process(0);
        }
      },
      [&] {
        WindowBox(window, "PASSWORD", "ERROR");
        sys::end_process(0);
      });
}
