#pragma once
// A kill at a chosen moment: so long after the Nth input the driver gives
// the program in a line of the script (or the line's start, N = 0), the
// driver suspends the program's thread, notes where it is (the line the
// driver was at, whether the program was at work or waiting for input, and
// the system function it was in), and ends the process as the task manager
// would. A kill that finds no program running waits for the next one.
#include <optional>
#include <string>

#include "driver/drive_options.h"
#include "driver/native.h"

namespace windrive {

// Thrown on the driver's thread once the program it drove has been killed.
struct KilledByDriver {};

class KillTimer {
 public:
  explicit KillTimer(std::optional<KillPlan> plan) : m_plan(plan) {}
  ~KillTimer();
  KillTimer(const KillTimer&) = delete;
  KillTimer& operator=(const KillTimer&) = delete;

  void line_started(std::size_t line, const std::string& command, bool action);
  void program_started(HANDLE process, DWORD thread_id);
  void program_busy();
  void program_waits();
  void program_ended();

  bool fired() const;
  // "kill: line L COMMAND T us after input N: busy|waiting in CALL"
  std::string report() const;

 private:
  static DWORD WINAPI run(void* self);
  void wait_and_kill();

  std::optional<KillPlan> m_plan;
  UniqueHandle m_thread;
  mutable SRWLOCK m_lock = SRWLOCK_INIT;
  UniqueHandle m_process;
  DWORD m_thread_id = 0;
  std::size_t m_line = 0;
  std::string m_command;
  bool m_busy = false;
  int m_inputs = 0;  // in the line
  std::int64_t m_counted_from = 0;
  bool m_fired = false;
  std::string m_report;
};

}  // namespace windrive
