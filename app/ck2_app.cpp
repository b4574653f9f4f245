/*
 * Builds the application around the main frame and routes its commands. InitMainWindow makes the
 * frame over the shared program state and sets its styles, menu, accelerators, icons and size.
 * Dispatch tries the local command table before the base application. A file drop runs the client
 * window's close check.
 */
#include "app/ck2_app.h"

#include "app/about_dialog.h"
#include "app/sdi_dec_frame.h"
#include "resources/resource_defs.h"
#include "ui/dispatch.h"
#include "ui/styles.h"
#include "window/ck2_window.h"

namespace {

const ui::CommandEntry<TCK2App> commands[] = {
    {CM_ABOUT, CM_ABOUT, &TCK2App::CmAbout},
};

}  // namespace

TCK2App::TCK2App() : TApplication(APP_NAME) {}

void TCK2App::InitMainWindow() {
  auto frame = std::make_unique<TSDIDecFrame>(this, state_);
  frame->Attr().ex_style |= ui::ws_ex_acceptfiles;
  frame->Attr().style = (frame->Attr().style | ui::ws_visible) & ~ui::ws_overlappedwindow;
  frame->AssignMenu(IDM_MAIN);
  frame->Attr().accelerators = IDA_MAIN;
  // The reference is taken before the move, because afterwards frame no longer points at the
  // window.
  TSDIDecFrame& main = *frame;
  SetMainWindow(std::move(frame));
  main.Attr().large_icon = IDI_LARGE;
  main.Attr().small_icon = IDI_SMALL;
  main.Attr().rect = {0, 0, 1024, 768};
  // The 1024 by 768 size set above is replaced at once by the screen's width and height; only the
  // origin 0,0 stays.
  desktop::Size screen = desktop::screen_size();
  main.Attr().rect.w = screen.w;
  main.Attr().rect.h = screen.h;
}

bool TCK2App::Dispatch(int command) {
  // A command matched in the table stops here; any other command goes to the base application.
  return ui::DispatchCommand<TCK2App>(commands, *this, command) || TApplication::Dispatch(command);
}

void TCK2App::CmAbout() {
  TCK2AboutDlg dialog(GetMainWindow(), IDD_ABOUT);
  dialog.Execute();
}

// A drop runs the registration window's close check, whose answer closes
// nothing; the dropped names are not used.
void TCK2App::EvDropFiles(const std::vector<std::string>&) {
  auto* window = dynamic_cast<TCK2Window*>(GetMainWindow()->GetClientWindow());
  if (window)
    window->CanClose();
}
