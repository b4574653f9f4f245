/*
 * Runs the start-up in a fixed order on the maximised window: drive preparation, the lock and
 * hidden exit controls, today's day, the installation, the exit password, the day schedule, and
 * then the top list and empty entry fields. Each guarded stage that throws gets its own error box,
 * and the last three also call StopRoutine.
 */
#include "startup/startup_sequence.h"

#include "registration/top_list.h"
#include "startup/boxes.h"
#include "startup/day_schedule.h"
#include "startup/edit_option.h"
#include "startup/exit_password.h"
#include "startup/install.h"
#include "startup/setup_update.h"
#include "sys/clock.h"
#include "sys/guard.h"
#include "ui/styles.h"
#include "window/ck2_window.h"

namespace {

// Stage 1: older installations, the control directory and the edit option.
void PrepareDrive(TCK2Window& window) {
  Setup(window);
  // Setup always runs first, and Update runs only when the control directory had to be created and
  // 11 came back.
  if (CheckDataDirectory(window) != 0)
    Update(window);
  ReadEditOption(window);
}

// The construction texts must not stay in the fields, or the operator's
// first number and exit code would be typed after them.
void EmptyEntryFields(TCK2Window& window) {
  for (ui::TEdit* edit : {window.NumberEdit, window.ExitCodeEdit, window.TextEdit}) {
    edit->Clear();
    // Emptying the undo buffer keeps an undo from bringing the construction text back.
    edit->EmptyUndoBuffer();
  }
}

}  // namespace

void RunStartupSequence(TCK2Window& window) {
  ProgramState& state = window.State();
  window.Show(ui::sw_showmaximized);

  sys::guarded([&] { PrepareDrive(window); }, [&] { NumberedErrorBox(window, 22); });

  // The lock starts at the built-in code before ReadExitPassword, which sets the lock state from
  // the password file.
  state.LockState = ProgramState::lock_builtin_code;
  window.ExitCodeEdit->Show(ui::sw_hide);
  window.CloseButton->Show(ui::sw_hide);
  state.Day2Blocked = 0;
  state.Day3Blocked = 0;

  state.Today = sys::today().day;

  sys::guarded([&] { CheckInstallation(window); },
               [&] {
                 WindowBox(window, "DIR", "ERROR");
                 StopRoutine(window);
               });
  sys::guarded([&] { ReadExitPassword(window); },
               [&] {
                 WindowBox(window, "PASW", "ERROR");
                 StopRoutine(window);
               });
  sys::guarded(
      [&] {
        ReadDaySchedule(window);
        FindToday(window);
      },
      [&] {
        WindowBox(window, "DAY", "ERROR");
        StopRoutine(window);
      });

  ShowTopList(window);
  EmptyEntryFields(window);
  window.Invalidate(true);
}
