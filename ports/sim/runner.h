#pragma once
// The scenario runner: carries out a script line by line, starts the program
// on a fresh simulated desktop, hands it the operator's actions while it
// waits, and writes the transcript.
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ports/sim/drive.h"
#include "ports/sim/sim_desktop.h"

namespace sim {

class Runner : public Host {
 public:
  // `program` is the program's entry; it returns its exit status.
  Runner(std::vector<std::string> lines, Drive& drive, std::function<int()> program,
         std::ostream& out);
  ~Runner() override;
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs the script to its end (0) or to its first error (1).
  int run();
  const std::string& transcript() const { return m_transcript; }

  // Host
  void print(const std::string& line) override;
  int yes_no_answer() override;
  void wait_for_operator(desktop::Loop& loop) override;

  // For the commands.
  [[noreturn]] void script_error(const std::string& what);
  std::size_t line_number() const { return m_line_number; }
  bool running() const { return m_desktop != nullptr; }
  Drive& drive() { return m_drive; }
  Desktop& desktop() { return *m_desktop; }
  desktop::Loop& loop() { return *m_loop; }
  void set_screen(desktop::Size size) { m_screen = size; }
  void queue_answer(int button) { m_answers.push_back(button); }
  void start();
  [[noreturn]] void stop();

 private:
  // Carries out one line; true when it was an operator action.
  bool execute(std::size_t index);
  void finish_program();
  // A fault still pending when a run or the script ends is a script error.
  void check_faults_reached(const std::string& when);

  std::vector<std::string> m_lines;
  std::size_t m_next = 0;
  std::size_t m_line_number = 0;
  Drive& m_drive;
  std::function<int()> m_program;
  std::ostream& m_out;
  std::string m_transcript;
  std::unique_ptr<Desktop> m_desktop;
  desktop::Loop* m_loop = nullptr;
  bool m_ready_printed = false;
  bool m_quiet_end = false;
  std::deque<int> m_answers;
  desktop::Size m_screen{1024, 768};
};

}  // namespace sim
