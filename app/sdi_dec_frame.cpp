#include "app/sdi_dec_frame.h"

#include "resources/resource_defs.h"
#include "window/ck2_window.h"

TSDIDecFrame::TSDIDecFrame(ui::TApplication* app, ProgramState& state)
    : TDecoratedFrame(nullptr, APP_NAME, std::make_unique<TCK2Window>(nullptr, "", app, state)) {}

// Whatever moves the frame, it goes straight back to the top-left corner.
void TSDIDecFrame::EvMove() {
  TDecoratedFrame::EvMove();
  desktop::Rect at = GetWindowRect();
  if (at.x == 0 && at.y == 0)
    return;
  Invalidate(true);
  desktop::move_to(GetHandle(), {0, 0});
}
