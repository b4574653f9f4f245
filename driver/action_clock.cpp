/*
 * Times the driven program's answers and writes one line for each settled action to the times
 * file. A watcher thread calls observe every millisecond under m_lock. observe reads three
 * counters from the program's block and moves m_last_work whenever the record count or the
 * message-loop count changes. It also notes when a newly recorded call asks for a box. input_sent
 * marks the start of an action, and settled writes the end chosen by the outcome. Everything the
 * watcher touches is shared under m_lock.
 */
#include "driver/action_clock.h"

#include <psapi.h>

#include <cstring>

#include "driver/clock_and_lock.h"
#include "driver/hooks.h"

namespace windrive {
// With no path, m_out stays null and no watcher starts, so every call that checks enabled() does
// nothing.
ActionClock::ActionClock(const std::wstring& path) {
  if (path.empty())
    return;
  m_out = _wfopen(path.c_str(), L"wb");
  m_watcher.reset(CreateThread(nullptr, 0, watch, this, 0, nullptr));
}

ActionClock::~ActionClock() {
  if (m_watcher) {
    {
      // m_stopping is set under the lock so the watcher sees it at its next turn. The thread is
      // waited for before the file closes, so it never runs after this object is gone.
      const Held lock(m_lock);
      m_stopping = true;
    }
    WaitForSingleObject(m_watcher.get(), INFINITE);
  }
  if (m_out != nullptr)
    std::fclose(m_out);
}

// The program is watched on a thread of its own, every millisecond, so that
// its work is seen while the driver's thread waits for it.
DWORD WINAPI ActionClock::watch(void* self) {
  auto& clock = *static_cast<ActionClock*>(self);
  for (;;) {
    {
      const Held lock(clock.m_lock);
      if (clock.m_stopping)
        return 0;
      clock.observe();
    }
    Sleep(1);
  }
}

void ActionClock::line_started(std::size_t line, const std::string& command) {
  m_line = line;
  m_command = command;
  m_line_start = now_us();
}

void ActionClock::program_started(HANDLE process, std::uintptr_t block) {
  const Held lock(m_lock);
  m_process = process;
  m_block = block;
  // memory() counts its wait from this moment: the time of the last input as it stood when the
  // program started. The counters are zeroed so that the first look scans the records from index
  // 0.
  m_program_start = m_input;
  std::memset(m_counters, 0, sizeof m_counters);
}

void ActionClock::program_ended() {
  const Held lock(m_lock);
  m_process = nullptr;
  m_block = 0;
}

void ActionClock::input_sent() {
  if (!enabled())
    return;
  const Held lock(m_lock);
  observe();
  m_input = now_us();
  m_last_work = m_input;
  // These resets start a new action; m_answered false lets exactly one settled() call write its
  // line.
  m_box_asked = 0;
  m_answered = false;
}

// The record count and the message-loop count: either moving means the
// program is at work.
void ActionClock::observe() {
  if (m_process == nullptr)
    return;
  std::uint32_t counters[3] = {};
  SIZE_T got = 0;
  // The three words read are the record count at offset 0, one unused word, and the message-call
  // count at offset 8.
  static_assert(BlockLayout::record_count == 0 && BlockLayout::message_calls == 8);
  if (!ReadProcessMemory(m_process, reinterpret_cast<const void*>(m_block), counters,
                         sizeof counters, &got) ||
      got != sizeof counters) {
    return;
  }
  const std::int64_t now = now_us();
  if (counters[0] != m_counters[0] || counters[2] != m_counters[2])
    m_last_work = now;
  // A box is shown from the call that asks for it: what the program paints
  // while the box is up is not the action's work.
  for (std::uint32_t i = m_counters[0]; i < counters[0] && m_box_asked == 0; ++i) {
    std::uint32_t call = 0;
    if (!ReadProcessMemory(
            m_process,
            reinterpret_cast<const void*>(m_block + BlockLayout::records + i * sizeof(Record)),
            &call, sizeof call, &got)) {
      break;
    }
    if (call == static_cast<std::uint32_t>(Call::message_box) ||
        call == static_cast<std::uint32_t>(Call::dialog_box)) {
      m_box_asked = now;
    }
  }
  std::memcpy(m_counters, counters, sizeof counters);
}

void ActionClock::settled(const char* outcome) {
  if (!enabled())
    return;
  const Held lock(m_lock);
  if (m_answered)
    return;
  m_answered = true;
  std::int64_t end = now_us();
  // On exit the end is now. On box it is the box call when one was seen, and otherwise the last
  // work seen: input at 1000 µs and last work at 4500 µs give 3500.
  if (std::strcmp(outcome, "exit") != 0) {
    observe();
    end = m_box_asked != 0 && std::strcmp(outcome, "box") == 0 ? m_box_asked : m_last_work;
  }
  std::fprintf(m_out, "%u %s %s %lld %lld\n", static_cast<unsigned>(m_line), m_command.c_str(),
               outcome, static_cast<long long>(end - m_input),
               static_cast<long long>(end - m_line_start));
  std::fflush(m_out);
}

void ActionClock::memory(HANDLE process, int seconds_after_start) {
  if (!enabled())
    return;
  // With m_program_start at 5,000,000 µs and 3 seconds asked, the wait lasts until now_us()
  // reaches 8,000,000, sleeping 10 ms at a time.
  const std::int64_t until = m_program_start + 1000000LL * seconds_after_start;
  while (now_us() < until)
    Sleep(10);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
    return;
  std::fprintf(m_out, "memory %lu %lu\n", static_cast<unsigned long>(counters.PeakWorkingSetSize),
               static_cast<unsigned long>(counters.WorkingSetSize));
  std::fflush(m_out);
}

}  // namespace windrive
