#pragma once
// What the driver's timing threads share: the time in microseconds on the
// performance counter, and a guard that holds an SRW lock for its scope.
#include <cstdint>

#include "driver/native.h"

namespace windrive {

inline std::int64_t now_us() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return count.QuadPart / frequency * 1000000 + count.QuadPart % frequency * 1000000 / frequency;
}

class Held {
 public:
  explicit Held(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
  ~Held() { ReleaseSRWLockExclusive(&m_lock); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  SRWLOCK& m_lock;
};

}  // namespace windrive
