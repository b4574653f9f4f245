#include "sys/guard.h"
#include "ui/styles.h"
#include "window/ck2_window.h"

// F5 reveals the exit-code field and the Close button, whichever control has
// the focus. The key is never consumed, so it reaches the focused control too.
bool TCK2Window::PreProcessMsg(const desktop::Message& message) {
  bool consumed = TWindow::PreProcessMsg(message);
  const bool key = message.type == desktop::Message::Type::key_down ||
                   message.type == desktop::Message::Type::key_up;
  if (key && message.key == ui::vk_f5) {
    sys::guarded(
        [&] {
          CloseButton->Show(ui::sw_shownormal);
          ExitCodeEdit->Show(ui::sw_shownormal);
          ExitCodeEdit->SetFocus();
        },
        [&] { MessageBox("GLT", "ERR", ui::mb_ok | ui::mb_setforeground); });
  }
  return consumed;
}
