#pragma once
// Modal dialog built from a dialog resource; its OK button closes it.
#include "ui/window.h"

namespace ui {

class TDialog {
 public:
  TDialog(TWindow* parent, int resource) : parent_(parent), resource_(resource) {}
  virtual ~TDialog() = default;

  int Execute() {
    desktop::run_dialog(parent_ ? parent_->GetHandle() : 0, resource_);
    return 1;
  }

 private:
  TWindow* parent_;
  int resource_;
};

}  // namespace ui
