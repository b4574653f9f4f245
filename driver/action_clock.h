#pragma once
// How long the program takes to answer the operator, timed from outside by
// the driver's own clock: from the last input the driver gave the program
// (or the start of its process) to the moment it called for a box, or else
// the last moment it was seen at work before it waited for input again. The
// program's recording thunks show its work: the count of its message-loop
// calls and of its recorded calls change while it works, and a box's call is
// recorded. The driver looks every millisecond. One line a settled action:
//
//   LINE COMMAND OUTCOME SINCE_INPUT_US SINCE_LINE_US
//
// with OUTCOME idle, box or exit; and, when asked for, a line
//
//   memory PEAK_WORKING_SET WORKING_SET
#include <cstdint>
#include <cstdio>
#include <string>

#include "driver/native.h"

namespace windrive {

class ActionClock {
 public:
  // An empty path: no timing.
  explicit ActionClock(const std::wstring& path);
  ~ActionClock();
  ActionClock(const ActionClock&) = delete;
  ActionClock& operator=(const ActionClock&) = delete;

  bool enabled() const { return m_out != nullptr; }
  void line_started(std::size_t line, const std::string& command);
  // The counters of the program's block (`block` in its memory).
  void program_started(HANDLE process, std::uintptr_t block);
  void program_ended();
  void input_sent();
  void settled(const char* outcome);
  void memory(HANDLE process, int seconds_after_start);

 private:
  static DWORD WINAPI watch(void* self);
  // With the lock held.
  void observe();

  std::FILE* m_out = nullptr;
  UniqueHandle m_watcher;
  SRWLOCK m_lock = SRWLOCK_INIT;
  bool m_stopping = false;
  HANDLE m_process = nullptr;
  std::uintptr_t m_block = 0;
  std::size_t m_line = 0;
  std::string m_command;
  std::int64_t m_line_start = 0;
  std::int64_t m_input = 0;
  std::int64_t m_last_work = 0;
  std::int64_t m_box_asked = 0;  // when the program called for a box
  std::int64_t m_program_start = 0;
  bool m_answered = true;
  std::uint32_t m_counters[3] = {};
};

}  // namespace windrive
