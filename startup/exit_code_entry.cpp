#include "startup/exit_code_entry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a text of digits (0 when empty), or nothing when it is too
// large. The text is at most 12 digits, so the sum cannot overflow.
std::optional<int> CodeValue(const std::string& digits) {
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value >= exit_code_too_large)
      return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

bool TakeExitCode(ProgramState& state, std::string_view read, Notices& notices) {
  state.ExitCodeText = std::string(read);
  const bool empty = read.empty();
  if (empty)
    notices.Box("入力ERROR", "未入力l");

  // Every character that is not a digit is named, also after the first one
  // has emptied the text.
  for (char c : read) {
    if (IsDigit(c))
      continue;
    notices.Box("入力ERROR", "数字のみl");
    state.ExitCodeText.clear();
  }

  const std::optional<int> code = CodeValue(state.ExitCodeText);
  if (code) {
    state.EnteredCode = *code;
  } else {
    notices.Box("入力ERROR", "SIZEl");
    state.ExitCodeText.clear();
    state.EnteredCode = 0;
  }
  return !empty;
}
