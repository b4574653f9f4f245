#pragma once
// Modal dialog built from a dialog resource; its OK button closes it.
#include "ui/window.h"

namespace ui {

class TDialog {
 public:
  TDialog(TWindow* parent, int resource) : parent_(parent), resource_(resource) {}
  virtual ~TDialog() = default;

  // Runs the dialog until it is closed and returns 1 (OK). A dialog that
  // cannot be made is reported, and the result is -1.
  int Execute();

 private:
  TWindow* parent_;
  int resource_;
};

}  // namespace ui
