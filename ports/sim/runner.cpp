/*
 * Runs a scenario script: run walks the lines through execute, which checks each command's
 * argument count and whether the program has to be running, then carries it out. start calls the
 * program inside a fresh Desktop. While its message loop waits, wait_for_operator executes further
 * lines until one is an operator action, so the script and the program take turns on one stack.
 * Program ends and script errors unwind as sys::ProcessEnd. Pending drive faults are checked after
 * each program run and at the script's end.
 */
#include "ports/sim/runner.h"

#include <exception>

#include "ports/sim/commands.h"
#include "ports/sim/environment.h"
#include "ports/sim/script.h"
#include "ports/sim/transcript_text.h"
#include "ports/sim/watchdog.h"
#include "sys/process.h"

namespace sim {

using sys::ProcessEnd;

Runner::Runner(std::vector<std::string> lines, Drive& drive, std::function<int()> program,
               std::ostream& out)
    : m_lines(std::move(lines)), m_drive(drive), m_program(std::move(program)), m_out(out) {
  // The date override is cleared on construction and on destruction, so a date set by one script
  // never reaches the next.
  environment().today.reset();
}

Runner::~Runner() {
  environment().today.reset();
}

void Runner::print(const std::string& line) {
  m_transcript += line + "\n";
  m_out << line << '\n' << std::flush;
}

void Runner::script_error(const std::string& what) {
  print("error: line " + std::to_string(m_line_number) + ": " + plain(what));
  m_drive.set_dropping_writes(true);
  throw ProcessEnd{ProcessEnd::How::script_error, 1};
}

int Runner::yes_no_answer() {
  if (m_answers.empty())
    script_error("a box with Yes and No buttons, and no answer queued");
  const int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

int Runner::run() {
  UseDrive use_drive(m_drive);
  try {
    // m_next advances before execute, so a line that starts the program is not run again when
    // wait_for_operator reads the following lines.
    while (m_next < m_lines.size())
      execute(m_next++);
    check_faults_reached("the script ended");
  } catch (const ProcessEnd&) {
    // Any ProcessEnd that reaches here, such as a script error rethrown by start, ends the script
    // with 1.
    return 1;
  }
  return 0;
}

void Runner::check_faults_reached(const std::string& when) {
  const std::vector<Fault>& pending = m_drive.pending_faults();
  if (!pending.empty())
    script_error(when + " with a fault not reached: " + pending.front().origin);
}

bool Runner::execute(std::size_t index) {
  const std::string& line = m_lines[index];
  m_line_number = index + 1;
  if (is_blank_or_comment(line))
    return false;
  std::vector<std::string> words;
  try {
    words = split_words(line);
  } catch (const ScriptSyntaxError& error) {
    script_error(error.what());
  }
  const Command* command = find_command(words.front());
  if (command == nullptr)
    script_error("unknown command " + words.front());
  if (command->when == When::stopped && running()) {
    script_error(words.front() + " while the program runs");
  }
  if (command->when == When::running && !running()) {
    script_error(words.front() + " while the program is not running");
  }
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  // The counts bound the arguments only; the command word itself is not counted.
  if (arguments.size() < command->min_arguments || arguments.size() > command->max_arguments) {
    script_error(words.front() + ": " + command->usage);
  }
  progress() = Progress{m_line_number, running() && command->operator_action, {}};
  progress().set_command(command->name);
  command->run(*this, arguments);
  return command->operator_action;
}

void Runner::start() {
  m_desktop = std::make_unique<Desktop>(*this, m_screen);
  // These per-run flags are reset so that "ready" is printed once per program run.
  m_ready_printed = false;
  m_quiet_end = false;
  try {
    UseDesktop use_desktop(*m_desktop);
    progress().in_program = true;
    const int status = m_program();
    // A crash recorded by the drive is reported instead of the status the program returned.
    print(m_drive.crashed() ? "crashed" : "exit " + std::to_string(status));
  } catch (const ProcessEnd& end) {
    switch (end.how) {
      case ProcessEnd::How::exited:
        print(m_drive.crashed() ? "crashed" : "exit " + std::to_string(end.status));
        break;
      case ProcessEnd::How::crashed:
        print("crashed");
        break;
      case ProcessEnd::How::killed:
        if (!m_quiet_end)
          print("killed");
        break;
      // A script error drops the desktop and then passes on to run, which stops the script.
      case ProcessEnd::How::script_error:
        finish_program();
        throw;
    }
  } catch (const std::exception& error) {
    finish_program();
    script_error(std::string("the program failed: ") + error.what());
  }
  finish_program();
  // When the script ran out while the program waited, the fault check reports it as the script's
  // end.
  check_faults_reached(m_quiet_end ? "the script ended" : "the program ended");
}

void Runner::finish_program() {
  m_desktop.reset();
  m_loop = nullptr;
  m_drive.set_dropping_writes(false);
  m_drive.forget_run();
}

void Runner::stop() {
  m_drive.set_dropping_writes(true);
  throw ProcessEnd{ProcessEnd::How::killed, 0};
}

void Runner::wait_for_operator(desktop::Loop& loop) {
  m_drive.end_if_crashed();
  if (!m_ready_printed) {
    print("ready");
    m_ready_printed = true;
  }
  m_loop = &loop;
  while (true) {
    if (m_next >= m_lines.size()) {
      // The script ends while the program runs: it is ended as by `stop`,
      // without a word.
      m_quiet_end = true;
      stop();
    }
    // Lines that are not operator actions run one after another. The first operator action returns
    // to the message loop, which calls back here on its next wait.
    if (execute(m_next++))
      return;
  }
}

}  // namespace sim
