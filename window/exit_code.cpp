// The Close button: it takes the exit code and arms the close check, which
// decides when the operator then asks the program to close. Close itself
// closes nothing.
#include "startup/exit_code_entry.h"
#include "sys/guard.h"
#include "ui/styles.h"
#include "window/ck2_window.h"
#include "window/window_notices.h"

void TCK2Window::CmClose() {
  // Armed before the code is looked at: a refused code arms it too.
  State().CloseArmed = 1;
  sys::guarded([&] { CheckExitCode(); }, [&] { WindowNotices(*this).Box("3333", "333ERROR"); });
  // Nothing shows the keypad again.
  for (ui::TButton* key : DigitButtons)
    key->Show(ui::sw_hide);
}

void TCK2Window::CheckExitCode() {
  ExitCodeEdit->EmptyUndoBuffer();
  WindowNotices notices(*this);
  if (!TakeExitCode(State(), ExitCodeEdit->GetLine(exit_code_read_bytes), notices)) {
    ExitCodeEdit->Clear();
    ExitCodeEdit->SetFocus();
  }
}
