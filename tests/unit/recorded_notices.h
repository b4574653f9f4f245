#pragma once
// A Notices that keeps what the rules show: owned boxes as "text|caption",
// ownerless ones as "free text|caption", the Yes/No box as "yesno
// text|caption" answered from a queue; the stop routine ends the rule with
// Stopped, which passes the program's guards as the end of the process does.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/notices.h"
#include "sys/process.h"

struct Stopped : sys::ProcessEnd {};

class RecordedNotices : public Notices {
 public:
  void Box(std::string_view text, std::string_view caption) override {
    boxes.push_back(std::string(text) + "|" + std::string(caption));
  }
  void OwnerlessBox(std::string_view text, std::string_view caption) override {
    boxes.push_back("free " + std::string(text) + "|" + std::string(caption));
  }
  bool OwnerlessYesNo(std::string_view text, std::string_view caption) override {
    boxes.push_back("yesno " + std::string(text) + "|" + std::string(caption));
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty())
      answers.pop_front();
    return yes;
  }
  [[noreturn]] void Stop() override { throw Stopped{}; }
  std::vector<std::string> boxes;
  std::deque<bool> answers;
};
