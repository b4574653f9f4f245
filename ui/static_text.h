/*
 * A static text child window whose only addition to TWindow is a text limit it reports.
 */
#pragma once
// Static text.
#include "ui/window.h"

namespace ui {

class TStatic : public TWindow {
 public:
  TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
          int text_limit);

  int GetTextLimit() const { return text_limit_; }

 private:
  int text_limit_;
};

}  // namespace ui
