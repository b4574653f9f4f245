// Register: checks the ticks, the number and the text in this order, files
// the entry in its slot and tells the operator its position there. Every
// press ends with an empty form and the focus in the number field.
#include "core/entry_number.h"
#include "registration/entry_checks.h"
#include "registration/file_entry.h"
#include "registration/selection.h"
#include "sys/guard.h"
#include "window/ck2_window.h"
#include "window/window_notices.h"

bool TCK2Window::AcceptTicks(Notices& notices) {
  CalledSet();
  if (CheckTicks(State(), notices))
    return true;
  NumberEdit->Clear();
  ResetEntry();
  return false;
}

bool TCK2Window::AcceptNumber(Notices& notices) {
  State().NumberText = NumberEdit->GetLine(entry_number::read_bytes);
  if (CheckNumber(State(), notices))
    return true;
  NumberEdit->Clear();
  NumberEdit->SetFocus();
  ResetEntry();
  return false;
}

bool TCK2Window::AcceptText(Notices& notices) {
  ProgramState& state = State();
  state.EntryText.clear();
  TextEdit->SetFocus();
  TextEdit->EmptyUndoBuffer();
  state.EntryText = TextEdit->GetLine(text_read_bytes);
  if (TextFits(state))
    return true;
  TextEdit->Clear();
  ResetEntry();
  RefuseLongText(notices);
  return false;
}

void TCK2Window::CmRegister() {
  ProgramState& state = State();
  WindowNotices notices(*this);
  ++state.RegisterCount;

  // A guard's failure refuses the entry: nothing unchecked is filed.
  bool accepted = false;
  sys::guarded([&] { accepted = AcceptTicks(notices); }, [&] { notices.Box("uuuu", "ERROR"); });
  if (accepted) {
    sys::guarded([&] { accepted = AcceptNumber(notices) && AcceptText(notices); },
                 [&] {
                   notices.Box("uuuu", "ERROR");
                   accepted = false;
                 });
  }
  // Whatever happens while the entry is filed, the press ends as every
  // press does.
  if (accepted)
    sys::guarded([&] { FileEntry(state, notices); }, [&] { notices.Box("uuuu", "ERROR"); });

  state.SelectionResult = 0;
  ClearCheckState(state);
  ResetEntry();
  state.NumberText.clear();
  NumberEdit->SetFocus();
  state.EntryPosition = 0;
  state.RecordCount = 0;
}
