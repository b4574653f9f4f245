/*
 * Shows the window's notices: Box is owned by the window, while the ownerless boxes go through the
 * application with owner 0. Stop shows its box and then ends the process.
 */
#include "window/window_notices.h"

#include "sys/process.h"
#include "ui/application.h"
#include "ui/styles.h"
#include "ui/window.h"

void WindowNotices::Box(std::string_view text, std::string_view caption) {
  window_.MessageBox(text, caption, ui::mb_ok | ui::mb_setforeground);
}

void WindowNotices::OwnerlessBox(std::string_view text, std::string_view caption) {
  window_.GetApplication()->MessageBox(0, text, caption, ui::mb_ok | ui::mb_setforeground);
}

// True only when the operator answers Yes.
bool WindowNotices::OwnerlessYesNo(std::string_view text, std::string_view caption) {
  return window_.GetApplication()->MessageBox(0, text, caption,
                                              ui::mb_yesno | ui::mb_setforeground) == ui::id_yes;
}

void WindowNotices::Stop() {
  OwnerlessBox("SETUP 完了していません", "..EXE");
  sys::end_process(0);
}
