// The registration window without the start-up: the same frame, menu,
// accelerators, controls and font as VELKORIN.exe, made through the same
// windowing layer and port, but none of the start-up's boxes and file work
// (the names of C:\KOV0\TOP.txt are still read as the window is made).
// scripts/bench-win sets the program's start and memory beside it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <memory>

#include "app/ck2_app.h"
#include "resources/resource_defs.h"
#include "ui/frame_window.h"
#include "ui/styles.h"
#include "window/ck2_window.h"

namespace {

class BareWindow : public TCK2Window {
 public:
  using TCK2Window::TCK2Window;
  void SetupWindow() override { ui::TWindow::SetupWindow(); }
};

class BareApp : private ProgramStateOwner, public ui::TApplication {
 public:
  BareApp() : TApplication(APP_NAME) {}

 protected:
  // As the program's application makes its main window.
  void InitMainWindow() override {
    auto frame = std::make_unique<ui::TDecoratedFrame>(
        nullptr, APP_NAME, std::make_unique<BareWindow>(nullptr, "", this, state_));
    frame->Attr().ex_style |= ui::ws_ex_acceptfiles;
    frame->Attr().style = (frame->Attr().style | ui::ws_visible) & ~ui::ws_overlappedwindow;
    frame->AssignMenu(IDM_MAIN);
    frame->Attr().accelerators = IDA_MAIN;
    ui::TDecoratedFrame& main = *frame;
    SetMainWindow(std::move(frame));
    main.Attr().large_icon = IDI_LARGE;
    main.Attr().small_icon = IDI_SMALL;
    const desktop::Size screen = desktop::screen_size();
    main.Attr().rect = {0, 0, screen.w, screen.h};
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  BareApp app;
  return app.Run();
}
