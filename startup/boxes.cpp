/*
 * Wraps the UI library's message boxes and sets the foreground flag on each one. Ownerless boxes
 * go through the application with owner 0, and owned boxes go through the window. The error boxes
 * and the stop routine are built on top of these wrappers.
 */
#include "startup/boxes.h"

#include <string>

#include "sys/process.h"
#include "ui/application.h"
#include "ui/styles.h"
#include "ui/window.h"

void OwnerlessBox(ui::TWindow& window, std::string_view text, std::string_view caption) {
  window.GetApplication()->MessageBox(0, text, caption, ui::mb_ok | ui::mb_setforeground);
}

void WindowBox(ui::TWindow& window, std::string_view text, std::string_view caption) {
  window.MessageBox(text, caption, ui::mb_ok | ui::mb_setforeground);
}

bool OwnerlessYesNo(ui::TWindow& window, std::string_view text, std::string_view caption) {
  // Only id_yes counts as Yes; any other returned id counts as No.
  return window.GetApplication()->MessageBox(0, text, caption,
                                             ui::mb_yesno | ui::mb_setforeground) == ui::id_yes;
}

void StopRoutine(ui::TWindow& window) {
  OwnerlessBox(window, "SETUP 完了していません", "..EXE");
  // The process ends with status 0 even though it follows a failure.
  sys::end_process(0);
}

void NamedErrorBox(ui::TWindow& window, std::string_view caption) {
  OwnerlessBox(window, "ERROR", caption);
}

void NumberedErrorBox(ui::TWindow& window, int site) {
  WindowBox(window, "ERROR", std::to_string(site));
}

void NoticeOrStop(ui::TWindow& window, int mode) {
  // StopRoutine does not return, so the notice below appears only in mode 1.
  if (mode != 1)
    StopRoutine(window);
  OwnerlessBox(window, "必ず ＴＸＴを 読んでから使用してください,削除が必要な場合があります ",
               "終了出来ません ");
}
