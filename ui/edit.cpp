/*
 * Configures a native edit control and carries out its edit commands: the dispatch table sends a
 * range of ids to EditCommand, which looks up the native operation for each id. An optional filter
 * validator checks each typed character through IsCharAccepted and the whole text in EvKillFocus,
 * where a failing text brings up a box and takes the focus back.
 */
#include "ui/edit.h"

#include "resources/resource_defs.h"
#include "ui/application.h"
#include "ui/dispatch.h"
#include "ui/styles.h"
#include "ui/texts.h"

namespace ui {

namespace {

struct EditCommandOp {
  int command;
  desktop::EditOp op;
};

constexpr EditCommandOp edit_commands[] = {
    {CM_EDIT_UNDO, desktop::EditOp::undo},
    {CM_EDIT_CUT, desktop::EditOp::cut},
    {CM_EDIT_COPY, desktop::EditOp::copy},
    {CM_EDIT_PASTE, desktop::EditOp::paste},
    {CM_EDIT_DELETE, desktop::EditOp::delete_selection},
    {CM_EDIT_CLEAR, desktop::EditOp::clear},
};

// The handler is left null, so DispatchCommand calls handler_with_id and EditCommand learns which
// id of the range came.
const CommandEntry<TEdit> commands[] = {
    {CM_EDIT_UNDO, CM_EDIT_CLEAR, nullptr, &TEdit::EditCommand},
};

}  // namespace

TEdit::TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
             int text_limit)
    : TWindow(parent, text) {
  Attr().kind = desktop::Kind::edit;
  Attr().id = id;
  Attr().rect = {x, y, w, h};
  Attr().style |= ws_border | ws_tabstop | es_left | es_autohscroll;
  // Example: a limit of 11 stores 10; zero or a negative limit stores 0.
  Attr().text_limit = text_limit > 0 ? text_limit - 1 : 0;
}

std::string TEdit::GetLine(int max_bytes, int line) const {
  std::string text = GetWindowText();
  std::size_t start = 0;
  for (int i = 0; i < line && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos)
      ++start;
  }
  if (start == std::string::npos)
    return {};
  std::size_t end = text.find_first_of("\r\n", start);
  std::string result = text.substr(start, end == std::string::npos ? end : end - start);
  // A negative max_bytes leaves the line whole.
  if (max_bytes >= 0 && result.size() > static_cast<std::size_t>(max_bytes)) {
    result.resize(max_bytes);
  }
  return result;
}

void TEdit::Clear() {
  if (GetHandle())
    desktop::edit(GetHandle(), desktop::EditOp::clear);
}

void TEdit::EmptyUndoBuffer() {
  if (GetHandle())
    desktop::edit(GetHandle(), desktop::EditOp::empty_undo);
}

void TEdit::SetValidator(std::unique_ptr<TFilterValidator> validator) {
  validator_ = std::move(validator);
}

bool TEdit::Dispatch(int command) {
  // Ids in the edit range stop here; any other id falls through to TWindow.
  return DispatchCommand<TEdit>(commands, *this, command) || TWindow::Dispatch(command);
}

void TEdit::EditCommand(int command) {
  // An id with no operation, or a field without a native window, does nothing.
  for (const auto& entry : edit_commands) {
    if (entry.command == command && GetHandle())
      desktop::edit(GetHandle(), entry.op);
  }
}

// Pasted text is not filtered as it comes in; it is checked when the
// operator leaves the field for another control of the application. A box or
// dialog that comes up and takes the focus is not such a control, nor are the
// dialog buttons OK (1) and Cancel (2).
void TEdit::EvKillFocus(desktop::Handle to) {
  if (!validator_ || to == 0)
    return;
  TFrameWindow* main = GetApplication()->GetMainWindow();
  if (main == nullptr || main->FindWindow(to) == nullptr)
    return;
  int to_id = desktop::control_id(to);
  if (to_id == 1 || to_id == 2)
    return;
  if (validator_->IsValid(GetWindowText()))
    return;
  MessageBox(text_invalid_input, GetApplication()->GetName(), mb_ok | mb_iconexclamation);
  SetFocus();
}

bool TEdit::IsCharAccepted(std::string_view character) {
  // Without a validator every character is accepted.
  return !validator_ || validator_->IsValidInput(character);
}

}  // namespace ui
