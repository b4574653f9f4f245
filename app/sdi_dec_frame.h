#pragma once
// The main frame: caption-less, full screen and pinned at the top-left corner.
#include "core/program_state.h"
#include "ui/frame_window.h"

class TSDIDecFrame : public ui::TDecoratedFrame {
 public:
  TSDIDecFrame(ui::TApplication* app, ProgramState& state);

  void EvMove() override;
};
