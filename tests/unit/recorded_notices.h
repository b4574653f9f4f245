#pragma once
// A Notices that keeps what the rules show, as "text|caption"; the stop
// routine ends the rule with Stopped.
#include <string>
#include <string_view>
#include <vector>

#include "registration/notices.h"

struct Stopped {};

class RecordedNotices : public Notices {
 public:
  void Box(std::string_view text, std::string_view caption) override {
    boxes.push_back(std::string(text) + "|" + std::string(caption));
  }
  [[noreturn]] void Stop() override { throw Stopped{}; }
  std::vector<std::string> boxes;
};
