/*
 * Runs a body in a forked child while the parent waits for it against a deadline, and shares the
 * child's progress through anonymous shared memory. The first call to progress() in run_watched
 * comes before fork, so parent and child map the same page. run_watched resets that record,
 * flushes output, blocks SIGCHLD, forks, then polls waitpid and sleeps in sigtimedwait until the
 * child signals or time runs out. On timeout the child is killed and reaped, and on_timeout reads
 * its last progress.
 */
#include "sim_target/watchdog.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <new>

namespace sim {

Progress& progress() {
  // Shared with a child made by fork(), so that the parent sees how far the
  // child got.
  static Progress* shared = [] {
    void* memory =
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
      throw std::bad_alloc();
    return new (memory) Progress();
  }();
  return *shared;
}

void Progress::set_command(std::string_view name) {
  // At most 15 bytes are copied, which leaves room for the terminator; a 20-character name keeps
  // its first 15.
  const std::size_t length = std::min(name.size(), sizeof command - 1);
  name.copy(command, length);
  command[length] = '\0';
}

namespace {

// SIGCHLD blocked for as long as the parent waits, so that it can wait for
// it with a timeout.
class BlockedChildSignal {
 public:
  BlockedChildSignal() {
    sigemptyset(&m_set);
    sigaddset(&m_set, SIGCHLD);
    // While SIGCHLD is blocked it stays pending instead of being delivered, so sigtimedwait can
    // take it; the old mask is saved for the child and for the destructor.
    sigprocmask(SIG_BLOCK, &m_set, &m_previous);
  }
  ~BlockedChildSignal() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
  BlockedChildSignal(const BlockedChildSignal&) = delete;
  BlockedChildSignal& operator=(const BlockedChildSignal&) = delete;

  const sigset_t& set() const { return m_set; }
  const sigset_t& previous() const { return m_previous; }

 private:
  sigset_t m_set;
  sigset_t m_previous;
};

int status_of(int wait_status) {
  // A child killed by a signal, or one that did not exit normally, counts as status 1.
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 1;
}

}  // namespace

int run_watched(const std::function<int()>& body, unsigned seconds,
                const std::function<void(const Progress&)>& on_timeout) {
  progress() = Progress();
  // Both streams are flushed before fork so that buffered output is not written once by each
  // process.
  std::cout.flush();
  std::fflush(nullptr);
  const BlockedChildSignal blocked;
  const pid_t child = fork();
  // If fork fails, the body runs here with no time limit.
  if (child < 0)
    return body();  // no watchdog, but the script still runs
  if (child == 0) {
    sigprocmask(SIG_SETMASK, &blocked.previous(), nullptr);
    const int status = body();
    std::cout.flush();
    std::fflush(nullptr);
    // Output was flushed above, and _exit skips exit handlers copied from the parent.
    _exit(status);
  }
  timespec left{static_cast<time_t>(seconds), 0};
  const timespec deadline = [&] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    now.tv_sec += left.tv_sec;
    return now;
  }();
  int wait_status = 0;
  while (true) {
    if (waitpid(child, &wait_status, WNOHANG) == child)
      return status_of(wait_status);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Only seconds are compared, so the deadline is accurate to one second.
    if (now.tv_sec >= deadline.tv_sec)
      break;
    left = timespec{deadline.tv_sec - now.tv_sec, 0};
    // EAGAIN means the wait timed out and EINTR means another signal arrived; both loop back to
    // check again. Any other error stops waiting and is handled as a timeout.
    if (sigtimedwait(&blocked.set(), nullptr, &left) < 0 && errno != EAGAIN && errno != EINTR)
      break;
  }
  kill(child, SIGKILL);
  waitpid(child, &wait_status, 0);
  on_timeout(progress());
  return 1;
}

}  // namespace sim
