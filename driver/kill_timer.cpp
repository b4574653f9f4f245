/*
 * Carries out a KillPlan on a thread of its own. The driver's thread reports each line, the
 * program's start and end, and whether it is busy or waiting, through line_started and the
 * program_* calls. The timer thread starts when the planned line begins and reads that state under
 * m_lock to choose when to suspend, locate and terminate the program. Only the timer thread writes
 * the report and the fired flag, which the driver reads back.
 */
#include "driver/kill_timer.h"

#include "driver/call_site.h"
#include "driver/clock_and_lock.h"

namespace windrive {
KillTimer::~KillTimer() {
  // The plan is cleared under the lock, which makes the second loop of wait_and_kill return
  // without killing; the lock is released before the wait so that thread can take it.
  if (m_thread) {
    {
      const Held lock(m_lock);
      m_plan.reset();
    }
    WaitForSingleObject(m_thread.get(), INFINITE);
  }
}

// Each line resets the input count and moves the reference time to the line's start, which is
// where an input number of 0 counts from. The m_thread check means at most one timer thread is
// ever started.
void KillTimer::line_started(std::size_t line, const std::string& command, bool action) {
  {
    const Held lock(m_lock);
    m_line = line;
    m_command = command;
    m_counted_from = now_us();
    m_inputs = 0;
    if (action)
      m_busy = true;
  }
  if (m_plan && line == m_plan->line && !m_thread)
    m_thread.reset(CreateThread(nullptr, 0, run, this, 0, nullptr));
}

void KillTimer::program_started(HANDLE process, DWORD thread_id) {
  const Held lock(m_lock);
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  m_process.reset(copy);
  m_thread_id = thread_id;
  m_busy = true;
}

void KillTimer::program_busy() {
  const Held lock(m_lock);
  m_busy = true;
  // Inputs are counted only on the planned line; when the count reaches the plan's input (for
  // input 2, the second busy report) the delay counts from that moment.
  if (m_plan && m_line == m_plan->line && ++m_inputs == m_plan->input)
    m_counted_from = now_us();
}

void KillTimer::program_waits() {
  const Held lock(m_lock);
  m_busy = false;
}

void KillTimer::program_ended() {
  const Held lock(m_lock);
  m_process.reset();
}

bool KillTimer::fired() const {
  const Held lock(m_lock);
  return m_fired;
}

std::string KillTimer::report() const {
  const Held lock(m_lock);
  return m_report;
}

DWORD WINAPI KillTimer::run(void* self) {
  static_cast<KillTimer*>(self)->wait_and_kill();
  return 0;
}

void KillTimer::wait_and_kill() {
  std::int64_t delay = 0;
  {
    const Held lock(m_lock);
    if (!m_plan)
      return;
    delay = m_plan->delay_us;
  }
  // Counted from the chosen input of the line; at once when the line ends
  // before it.
  const auto counted_from = [&]() -> std::optional<std::int64_t> {
    const Held lock(m_lock);
    if (m_line != m_plan->line)
      return 0;
    if (m_inputs < m_plan->input)
      return std::nullopt;
    return m_counted_from;
  };
  for (;;) {
    const auto from = counted_from();
    // Until the chosen input comes, left stays at the whole delay, so the loop keeps waiting
    // however long that takes.
    const std::int64_t left = from ? *from + delay - now_us() : delay;
    if (left <= 0)
      break;
    // Sleeps while more than 2 ms remain and only yields the processor in the last 2 ms, to come
    // nearer the moment than a 1 ms sleep would.
    if (left > 2000)
      Sleep(1);
    else
      SwitchToThread();
  }
  // Waits a millisecond at a time for a running process, so a kill planned while no program runs
  // takes the next one; a cleared plan ends the thread instead.
  for (;;) {
    {
      const Held lock(m_lock);
      if (!m_plan)
        return;
      if (m_process && WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT) {
        const UniqueHandle thread(
            OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, m_thread_id));
        if (thread)
          SuspendThread(thread.get());
        const std::int64_t at = now_us() - m_counted_from;
        std::string call;
        if (thread)
          call = CallSite(m_process.get()).of(thread.get());
        TerminateProcess(m_process.get(), 1);
        WaitForSingleObject(m_process.get(), 10000);
        m_report = "kill: line " + std::to_string(m_line) + " " + m_command + " " +
                   std::to_string(at) + " us after input " + std::to_string(m_plan->input) + ": " +
                   (m_busy ? "busy" : "waiting") + " in " + (call.empty() ? "-" : call);
        m_fired = true;
        return;
      }
    }
    Sleep(1);
  }
}

}  // namespace windrive
