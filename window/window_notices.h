#pragma once
// The notices of the registration window: its own boxes, ownerless boxes of
// the application, and the stop routine.
#include "core/notices.h"

namespace ui {
class TWindow;
}

class WindowNotices : public Notices {
 public:
  explicit WindowNotices(ui::TWindow& window) : window_(window) {}
  void Box(std::string_view text, std::string_view caption) override;
  void OwnerlessBox(std::string_view text, std::string_view caption) override;
  bool OwnerlessYesNo(std::string_view text, std::string_view caption) override;
  [[noreturn]] void Stop() override;

 private:
  ui::TWindow& window_;
};
