// The registration window's close check: the frame asks it before it closes
// (the Exit command, Alt+F4, the task bar, the end of the session), and a
// dropped file runs it too. What the operator is told depends on the answer.
#include "startup/exit_lock.h"
#include "window/ck2_window.h"
#include "window/window_notices.h"

bool TCK2Window::CanClose() {
  WindowNotices notices(*this);
  switch (JudgeClose(State(), notices)) {
    case CloseAnswer::not_armed:
      NamedErrorBox(notices, "STEP");
      return false;
    case CloseAnswer::locked:
      notices.Box("パスワード ERROR", "強制終了してください");
      ExitCodeEdit->Clear();
      return false;
    case CloseAnswer::wrong_code:
      // No word: whoever tries codes learns nothing.
      return false;
    case CloseAnswer::right_code:
      notices.Box("UNLOCK", "EXIT ");
      return true;
  }
  return false;
}
