#pragma once
// The about box.
#include "ui/dialog.h"

class TCK2AboutDlg : public ui::TDialog {
 public:
  using TDialog::TDialog;
};
