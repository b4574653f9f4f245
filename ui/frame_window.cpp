/*
 * A top-level window that owns one client child. When set up, it installs its menu and checks its
 * accelerator table. It turns matching key presses into commands and routes each command from the
 * focused control up to the application. Across deactivation it remembers the focused control
 * inside it.
 */
#include "ui/frame_window.h"

#include "resources/resource_defs.h"
#include "resources/resource_table.h"
#include "ui/application.h"
#include "ui/styles.h"

namespace ui {

TFrameWindow::TFrameWindow(TWindow* parent, std::string_view title, std::unique_ptr<TWindow> client)
    : TWindow(parent, title) {
  Attr().kind = desktop::Kind::frame;
  // Assigning the style outright drops the child style that the base constructor gives a window
  // with a parent.
  Attr().style = ws_overlappedwindow | ws_clip_children;
  client_ = AdoptChild(std::move(client));
}

void TFrameWindow::SetupWindow() {
  TApplication* app = GetApplication();
  if (Attr().menu != 0 && !desktop::set_menu(GetHandle(), Attr().menu))
    app->ReportFailure(Failure::menu_load, std::to_string(Attr().menu));
  const int accelerators = Attr().accelerators;
  if (accelerators != 0 && !desktop::has_resource(desktop::Resource::accelerators, accelerators)) {
    // Clearing the id makes PreProcessMsg skip the table from then on.
    Attr().accelerators = 0;
    app->ReportFailure(Failure::resource_missing, std::to_string(accelerators));
  }
  TWindow::SetupWindow();
}

void TFrameWindow::CloseWindow() {
  if (!CanClose())
    return;
  Destroy();
  TApplication* app = GetApplication();
  // The application is told only when this frame is its main window, after the native window is
  // gone.
  if (app && app->GetMainWindow() == this)
    app->MainWindowDestroyed();
}

bool TFrameWindow::CanClose() {
  // Only the client is asked, not every child as in TWindow::CanClose.
  return client_ ? client_->CanClose() : true;
}

bool TFrameWindow::PreProcessMsg(const desktop::Message& message) {
  // Accelerators with Alt come as system keys.
  const bool down = message.type == desktop::Message::Type::key_down ||
                    message.type == desktop::Message::Type::sys_key_down;
  if (!down || Attr().accelerators == 0)
    return false;
  // The first entry whose key and all four modifiers match wins.
  for (const auto& accel : resources::accelerators(Attr().accelerators)) {
    if (accel.key == message.key && accel.shift == message.shift && accel.ctrl == message.ctrl &&
        accel.alt == message.alt) {
      command(accel.command);
      return true;
    }
  }
  return false;
}

bool TFrameWindow::Dispatch(int id) {
  if (id == CM_EXIT) {
    CloseWindow();
    return true;
  }
  return TWindow::Dispatch(id);
}

void TFrameWindow::command(int id) {
  TApplication* app = GetApplication();
  app->Guard([&] {
    // A focus outside the frame gives no window, so the walk is skipped. The walk stops short of
    // the frame, which gets its turn below.
    for (TWindow* window = FindWindow(desktop::focus()); window && window != this;
         window = window->GetParent()) {
      if (window->Dispatch(id))
        return;
    }
    if (Dispatch(id))
      return;
    app->Dispatch(id);
  });
}

void TFrameWindow::deactivated() {
  const desktop::Handle focus = desktop::focus();
  // Only a window inside the frame, not the frame itself, is kept; otherwise 0.
  focused_ = focus != GetHandle() && FindWindow(focus) != nullptr ? focus : 0;
}

desktop::Handle TFrameWindow::activated() {
  // Unless the window went away or was hidden in the meantime.
  if (focused_ == 0 || FindWindow(focused_) == nullptr || !desktop::is_visible(focused_))
    return 0;
  return focused_;
}

void TFrameWindow::FocusGiven(desktop::Handle window) {
  if (window != GetHandle())
    focused_ = window;
}

void TFrameWindow::close_requested() {
  GetApplication()->Guard([&] { CloseWindow(); });
}

}  // namespace ui
