#pragma once
// Dispatch tables: static arrays that map command ids to member handlers. A
// class searches its own table first, then calls its base class's Dispatch.
#include <span>

namespace ui {

template <class T>
struct CommandEntry {
  int first;                                  // command id, or the first of a range
  int last;                                   // the last id of the range (= first for one id)
  void (T::*handler)() = nullptr;             // handlers without arguments
  void (T::*handler_with_id)(int) = nullptr;  // handlers told which id of the range came
};

template <class T>
bool DispatchCommand(std::span<const CommandEntry<T>> table, T& self, int id) {
  for (const auto& entry : table) {
    if (id < entry.first || id > entry.last)
      continue;
    if (entry.handler) {
      (self.*entry.handler)();
    } else {
      (self.*entry.handler_with_id)(id);
    }
    return true;
  }
  return false;
}

}  // namespace ui
