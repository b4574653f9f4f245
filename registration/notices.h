#pragma once
// What the registration rules tell the operator: a box owned by the
// registration window, and the stop routine that ends the program. The rules
// speak through this, so they run without a window in the unit tests.
#include <string_view>

namespace ui {
class TWindow;
}

class Notices {
 public:
  virtual ~Notices() = default;
  virtual void Box(std::string_view text, std::string_view caption) = 0;
  [[noreturn]] virtual void Stop() = 0;
};

// The boxes and the stop routine of the window.
class WindowNotices : public Notices {
 public:
  explicit WindowNotices(ui::TWindow& window) : window_(window) {}
  void Box(std::string_view text, std::string_view caption) override;
  [[noreturn]] void Stop() override;

 private:
  ui::TWindow& window_;
};
