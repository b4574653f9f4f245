/*
 * Runs a script of text lines against a Target, with the runner serving as the target's Session.
 * run walks the lines through execute. While the program runs, the target can pull further lines
 * through perform_until_action, which stops after each operator action. Both advance the same
 * m_next, so each line runs once. An error prints an error line and unwinds as ScriptStopped to
 * run, which ends the program if it is still running.
 */
#include "scenario/runner.h"

#include "scenario/commands.h"
#include "scenario/script.h"
#include "scenario/transcript_text.h"

namespace scenario {

Runner::Runner(std::vector<std::string> lines, Target& target, std::ostream& out)
    : m_lines(std::move(lines)), m_target(target), m_out(out) {
  // The runner registers itself before any line runs, so the target can already call back through
  // Session.
  m_target.attach(*this);
}

// Each line goes both to the kept transcript and to the stream, flushed at once so the output
// appears as the events happen.
void Runner::print(const std::string& line) {
  m_transcript += line + "\n";
  m_out << line << '\n' << std::flush;
}

void Runner::script_error(const std::string& what) {
  print("error: line " + std::to_string(m_line_number) + ": " + plain(what));
  throw ScriptStopped{};
}

Answer Runner::yes_no_answer() {
  if (m_answers.empty())
    script_error("a box with Yes and No buttons, and no answer queued");
  const Answer answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

// Checks every command line up front, before anything runs; the line numbers it reports start at
// 1. A line that does not split is left for execute to report when it is reached.
std::optional<std::string> Runner::skip_reason() const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (is_blank_or_comment(m_lines[i]))
      continue;
    try {
      const std::vector<std::string> words = split_words(m_lines[i]);
      if (auto reason = m_target.cannot(words))
        return "line " + std::to_string(i + 1) + ": " + *reason;
    } catch (const ScriptSyntaxError&) {
      // Reported when the line is reached.
    }
  }
  return std::nullopt;
}

int Runner::run() {
  try {
    while (m_next < m_lines.size())
      execute(m_next++);
    // script_ended is called only when every line has run; after an error the program is still
    // ended, but script_ended is skipped.
    if (m_target.running())
      m_target.end();
    m_target.script_ended();
  } catch (const ScriptStopped&) {
    if (m_target.running())
      m_target.end();
    return 1;
  }
  return 0;
}

bool Runner::perform_until_action() {
  while (m_next < m_lines.size()) {
    if (execute(m_next++))
      return true;
  }
  return false;
}

// Returns false for blank and comment lines, so perform_until_action moves straight past them.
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
  // words.front() relies on a line that is neither blank nor a comment giving at least one word.
  const Command* command = find_command(words.front());
  if (command == nullptr)
    script_error("unknown command " + words.front());
  if (command->when == When::stopped && m_target.running()) {
    script_error(words.front() + " while the program runs");
  }
  if (command->when == When::running && !m_target.running()) {
    script_error(words.front() + " while the program is not running");
  }
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  // The counts leave out the command word; a wrong count prints the command's usage as the error.
  if (arguments.size() < command->min_arguments || arguments.size() > command->max_arguments) {
    script_error(words.front() + ": " + command->usage);
  }
  // The target hears of the line before the handler runs it.
  m_target.line_started(m_line_number, words.front(), command->operator_action);
  command->run(*this, arguments);
  return command->operator_action;
}

}  // namespace scenario
