/*
 * WindowNotices forwards each call to the window's box or stop routine.
 */
#include "registration/notices.h"

#include "startup/boxes.h"

void WindowNotices::Box(std::string_view text, std::string_view caption) {
  WindowBox(window_, text, caption);
}

void WindowNotices::Stop() {
  StopRoutine(window_);
}
