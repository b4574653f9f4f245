/*
 * Checks an entry's ticks, number and text against ProgramState. On refusal, each check clears the
 * parts of the form it names. The number rules run from a table in order and stop at the first one
 * that refuses. Because of that order, IsTooLarge calls stoi only on text that is non-empty, all
 * digits, and no longer than max_digits.
 */
#include "registration/entry_checks.h"

#include <string>

#include "core/entry_number.h"
#include "registration/selection.h"

namespace {

// Counted in bytes of EntryText.
constexpr std::size_t text_limit = 21;

bool IsEmpty(const std::string& number) {
  return number.empty();
}

bool HasNonDigit(const std::string& number) {
  return number.find_first_not_of("0123456789") != std::string::npos;
}

bool IsTooLong(const std::string& number) {
  return number.size() > entry_number::max_digits;
}

bool IsTooLarge(const std::string& number) {
  return std::stoi(number) >= entry_number::too_large;
}

// A predicate that refuses a number, with the text and caption of the box shown when it does.
struct NumberRule {
  bool (*refuses)(const std::string& number);
  const char* text;
  const char* caption;
};

// In the order they are checked: only the first problem found is named.
constexpr NumberRule number_rules[] = {
    {IsEmpty, "入力ERROR", "未入力"},
    {HasNonDigit, "入力ERROR", "数字のみ"},
    {IsTooLong, "ERROR", "SIZE"},
    {IsTooLarge, "入力ERROR", "SIZEERROR"},
};

}  // namespace

bool CheckTicks(ProgramState& state, Notices& notices) {
  // The result is kept in SelectionResult even when it is valid.
  state.SelectionResult = CheckSelection(state);
  if (state.SelectionResult == selection_valid)
    return true;
  ClearCheckState(state);
  notices.Box("チェックが不正です", "ERROR");
  return false;
}

bool CheckNumber(ProgramState& state, Notices& notices) {
  // NumberLength is recorded before the rules run, so it holds the typed length even for a refused
  // number.
  state.NumberLength = static_cast<int>(state.NumberText.size());
  for (const NumberRule& rule : number_rules) {
    if (!rule.refuses(state.NumberText))
      continue;
    notices.Box(rule.text, rule.caption);
    state.NumberText.clear();
    state.EntryText.clear();
    return false;
  }
  return true;
}

bool TextFits(ProgramState& state) {
  state.TextLength = static_cast<int>(state.EntryText.size());
  // On refusal, TextLength is reset to 0 along with the text.
  if (state.EntryText.size() <= text_limit)
    return true;
  state.TextLength = 0;
  state.EntryText.clear();
  return false;
}

void RefuseLongText(Notices& notices) {
  notices.Box("文字SIZE ", "ERROR");
}
