#include "driver/action_clock.h"

#include <psapi.h>

#include <cstring>

#include "driver/hooks.h"

namespace windrive {

ActionClock::ActionClock(const std::wstring& path) {
  if (!path.empty())
    m_out = _wfopen(path.c_str(), L"wb");
}

ActionClock::~ActionClock() {
  if (m_out != nullptr)
    std::fclose(m_out);
}

std::int64_t ActionClock::now_us() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return count.QuadPart / frequency * 1000000 + count.QuadPart % frequency * 1000000 / frequency;
}

void ActionClock::line_started(std::size_t line, const std::string& command) {
  m_line = line;
  m_command = command;
  m_line_start = now_us();
}

void ActionClock::program_started(HANDLE process, std::uintptr_t block) {
  m_process = process;
  m_block = block;
  m_program_start = m_input;
  std::memset(m_counters, 0, sizeof m_counters);
}

void ActionClock::program_ended() {
  m_process = nullptr;
  m_block = 0;
}

void ActionClock::input_sent() {
  if (!enabled())
    return;
  observe();
  m_input = now_us();
  m_last_work = m_input;
  m_answered = false;
}

// The record count and the message-loop count: either moving means the
// program is at work.
void ActionClock::observe() {
  if (m_process == nullptr)
    return;
  std::uint32_t counters[3] = {};
  SIZE_T got = 0;
  static_assert(BlockLayout::record_count == 0 && BlockLayout::message_calls == 8);
  if (!ReadProcessMemory(m_process, reinterpret_cast<const void*>(m_block), counters,
                         sizeof counters, &got) ||
      got != sizeof counters) {
    return;
  }
  if (counters[0] != m_counters[0] || counters[2] != m_counters[2])
    m_last_work = now_us();
  std::memcpy(m_counters, counters, sizeof counters);
}

void ActionClock::pause(DWORD milliseconds) {
  if (!enabled()) {
    Sleep(milliseconds);
    return;
  }
  const std::int64_t until = now_us() + 1000 * static_cast<std::int64_t>(milliseconds);
  // A look every millisecond: a closer watch would take the time it
  // measures from the program.
  do {
    observe();
    Sleep(1);
  } while (now_us() < until);
}

void ActionClock::settled(const char* outcome) {
  if (!enabled() || m_answered)
    return;
  m_answered = true;
  std::int64_t end = now_us();
  if (std::strcmp(outcome, "exit") != 0) {
    observe();
    end = m_last_work;
  }
  std::fprintf(m_out, "%u %s %s %lld %lld\n", static_cast<unsigned>(m_line), m_command.c_str(),
               outcome, static_cast<long long>(end - m_input),
               static_cast<long long>(end - m_line_start));
  std::fflush(m_out);
}

void ActionClock::memory(HANDLE process, int seconds_after_start) {
  if (!enabled())
    return;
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
