#pragma once
// Push button: sends its id to its parent when clicked.
#include "ui/window.h"

namespace ui {

class TButton : public TWindow {
 public:
  TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
          bool is_default = false);
};

}  // namespace ui
