#pragma once
// A Notices for the registration's own rules when the day list runs them:
// nothing is shown; the last box is kept, and the stop routine ends the rule
// with Stopped, for the list to say in its own words what went wrong.
#include <string>
#include <string_view>

#include "core/notices.h"

class KeptNotices : public Notices {
 public:
  struct Stopped {};

  void Box(std::string_view text, std::string_view caption) override { Keep(text, caption); }
  void OwnerlessBox(std::string_view text, std::string_view caption) override {
    Keep(text, caption);
  }
  bool OwnerlessYesNo(std::string_view text, std::string_view caption) override {
    Keep(text, caption);
    return false;
  }
  [[noreturn]] void Stop() override { throw Stopped{}; }

  const std::string& text() const { return text_; }
  const std::string& caption() const { return caption_; }

 private:
  void Keep(std::string_view text, std::string_view caption) {
    text_ = text;
    caption_ = caption;
  }

  std::string text_;
  std::string caption_;
};
