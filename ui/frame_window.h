#pragma once
// Frame windows: a top-level window with a menu, an accelerator table and one
// client window.
#include <memory>
#include <string_view>

#include "ui/window.h"

namespace ui {

class TFrameWindow : public TWindow {
 public:
  TFrameWindow(TWindow* parent, std::string_view title, std::unique_ptr<TWindow> client);

  TWindow* GetClientWindow() const { return client_; }
  void SetApplication(TApplication* app) { SetModule(app); }
  void AssignMenu(int menu) { Attr().menu = menu; }

  // Asks the client whether the frame may close, and closes it if so.
  void CloseWindow();

  // Gives the frame its menu and looks up its accelerator table before the
  // children are made. Either failing is reported, and the frame goes on
  // without it.
  void SetupWindow() override;
  bool CanClose() override;
  bool PreProcessMsg(const desktop::Message& message) override;
  bool Dispatch(int command) override;

  // Menu items and accelerators go to the focused window and its parents
  // first, then to the frame, then to the application.
  void command(int id) override;
  void close_requested() override;

  // Like a dialog, the frame keeps the control that had the focus while a
  // box or dialog is up, and gives it back when it is active again.
  void deactivated() override;
  desktop::Handle activated() override;

 protected:
  void FocusGiven(desktop::Handle window) override;

 private:
  TWindow* client_;
  desktop::Handle focused_ = 0;  // a window inside the frame
};

// A frame that can carry decorations (tool bar, status bar); this program
// inserts none.
class TDecoratedFrame : public TFrameWindow {
 public:
  using TFrameWindow::TFrameWindow;
};

}  // namespace ui
