#pragma once
// Automatic check box: a click toggles the tick and sends the id to the parent.
#include "ui/window.h"

namespace ui {

class TCheckBox : public TWindow {
 public:
  TCheckBox(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);

  int GetCheck() const;  // 1 ticked, 0 not
  void SetCheck(int state);
  void Check() { SetCheck(1); }
  void Uncheck() { SetCheck(0); }
};

}  // namespace ui
