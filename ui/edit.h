#pragma once
// Single-line edit field.
#include <memory>
#include <string>
#include <string_view>

#include "ui/filter_validator.h"
#include "ui/window.h"

namespace ui {

class TEdit : public TWindow {
 public:
  // A text limit of N lets N - 1 bytes be typed.
  TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, int text_limit);

  // Line `line` of the text, at most `max_bytes` bytes of it.
  std::string GetLine(int max_bytes, int line = 0) const;
  void SetText(std::string_view text) { SetWindowText(text); }
  void Clear();  // selects everything and deletes it
  void EmptyUndoBuffer();
  void SetValidator(std::unique_ptr<TFilterValidator> validator);
  bool Dispatch(int command) override;
  void EditCommand(int command);  // the edit commands of the accelerator table

 protected:
  void EvKillFocus(desktop::Handle to) override;
  bool IsCharAccepted(std::string_view character) override;

 private:
  std::unique_ptr<TFilterValidator> validator_;
};

}  // namespace ui
