#pragma once
// The scenario runner: carries out a script line by line on a target, hands
// the program the operator's actions while it runs, and writes the
// transcript.
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/target.h"

namespace scenario {

class Runner : public Session {
 public:
  Runner(std::vector<std::string> lines, Target& target, std::ostream& out);
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Why the target cannot play this script, or nothing when it can.
  std::optional<std::string> skip_reason() const;

  // Runs the script to its end (0) or to its first error (1).
  int run();
  const std::string& transcript() const { return m_transcript; }

  // Session
  void print(const std::string& line) override;
  Answer yes_no_answer() override;
  bool perform_until_action() override;
  [[noreturn]] void script_error(const std::string& what) override;

  // For the commands.
  Target& target() { return m_target; }
  std::size_t line_number() const { return m_line_number; }
  void queue_answer(Answer answer) { m_answers.push_back(answer); }

 private:
  // Carries out one line; true when it was an operator action.
  bool execute(std::size_t index);

  std::vector<std::string> m_lines;
  std::size_t m_next = 0;
  std::size_t m_line_number = 0;
  Target& m_target;
  std::ostream& m_out;
  std::string m_transcript;
  std::deque<Answer> m_answers;
};

}  // namespace scenario
