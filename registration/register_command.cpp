// Register: checks the ticks, the number and the text in this order, files
// the entry in its slot and tells the operator its position there. Every
// press ends with an empty form and the focus in the number field.
#include <string>

#include "registration/list_files.h"
#include "registration/notices.h"
#include "registration/record_file.h"
#include "registration/selection.h"
#include "registration/slot.h"
#include "startup/boxes.h"
#include "sys/guard.h"
#include "window/ck2_window.h"

namespace {

constexpr int number_read_bytes = 12;
constexpr int text_read_bytes = 24;
constexpr std::size_t text_limit = 21;
constexpr std::size_t record_number_bytes = 26;

bool IsEmpty(const std::string& number) {
  return number.empty();
}

bool HasNonDigit(const std::string& number) {
  return number.find_first_not_of("0123456789") != std::string::npos;
}

bool IsEightOrLonger(const std::string& number) {
  return number.size() >= 8;
}

bool IsTooLarge(const std::string& number) {
  return std::stoi(number) >= 9999999;
}

struct NumberRule {
  bool (*refuses)(const std::string& number);
  const char* text;
  const char* caption;
};

// In the order they are checked: only the first problem found is named.
constexpr NumberRule number_rules[] = {
    {IsEmpty, "入力ERROR", "未入力"},
    {HasNonDigit, "入力ERROR", "数字のみ"},
    {IsEightOrLonger, "ERROR", "SIZE"},
    {IsTooLarge, "入力ERROR", "SIZEERROR"},
};

// The ticks: one in each group, or the entry is refused.
bool AcceptSelection(TCK2Window& window) {
  ProgramState& state = window.State();
  window.CalledSet();
  state.SelectionResult = CheckSelection(state);
  if (state.SelectionResult == selection_valid)
    return true;
  ClearCheckState(state);
  WindowBox(window, "チェックが不正です", "ERROR");
  window.NumberEdit->Clear();
  window.ResetEntry();
  return false;
}

bool AcceptNumber(TCK2Window& window) {
  ProgramState& state = window.State();
  state.NumberText = window.NumberEdit->GetLine(number_read_bytes);
  state.NumberLength = static_cast<int>(state.NumberText.size());
  for (const NumberRule& rule : number_rules) {
    if (!rule.refuses(state.NumberText))
      continue;
    WindowBox(window, rule.text, rule.caption);
    state.NumberText.clear();
    state.EntryText.clear();
    window.NumberEdit->Clear();
    window.NumberEdit->SetFocus();
    window.ResetEntry();
    return false;
  }
  return true;
}

bool AcceptText(TCK2Window& window) {
  ProgramState& state = window.State();
  state.EntryText.clear();
  window.TextEdit->SetFocus();
  window.TextEdit->EmptyUndoBuffer();
  state.EntryText = window.TextEdit->GetLine(text_read_bytes);
  state.TextLength = static_cast<int>(state.EntryText.size());
  if (state.EntryText.size() <= text_limit)
    return true;
  state.TextLength = 0;
  state.EntryText.clear();
  window.TextEdit->Clear();
  window.ResetEntry();
  WindowBox(window, "文字SIZE ", "ERROR");
  return false;
}

std::string PositionText(int position) {
  std::string number = std::to_string(position);
  if (number.size() < 2)
    number.insert(0, 2 - number.size(), ' ');
  return number + " 番目 です ";
}

// Files the checked entry and shows its position in the slot, once the
// record is on the disk.
void RegisterEntry(TCK2Window& window) {
  ProgramState& state = window.State();
  WindowNotices notices(window);
  state.RecordNumber = state.NumberText.substr(0, record_number_bytes);
  ComputeSlot(state, notices);
  state.TopChoice = TopChoiceOf(state);
  if (!WriteRecord(state, notices, record_mode_register)) {
    state.SlotNumber = 0;
    return;
  }
  UpdateLists(state, notices, lists_after_register);
  WindowBox(window, PositionText(state.EntryPosition + 1), "登録 は ");
}

}  // namespace

void TCK2Window::CmRegister() {
  ProgramState& state = State();
  ++state.RegisterCount;

  // A guard's failure refuses the entry: nothing unchecked is filed.
  bool accepted = false;
  sys::guarded([&] { accepted = AcceptSelection(*this); },
               [&] { WindowBox(*this, "uuuu", "ERROR"); });
  if (accepted) {
    sys::guarded([&] { accepted = AcceptNumber(*this) && AcceptText(*this); },
                 [&] {
                   WindowBox(*this, "uuuu", "ERROR");
                   accepted = false;
                 });
  }
  // Whatever happens while the entry is filed, the press ends as every
  // press does.
  if (accepted)
    sys::guarded([&] { RegisterEntry(*this); }, [&] { WindowBox(*this, "uuuu", "ERROR"); });

  state.SelectionResult = 0;
  ClearCheckState(state);
  ResetEntry();
  state.NumberText.clear();
  NumberEdit->SetFocus();
  state.EntryPosition = 0;
  state.RecordCount = 0;
}
