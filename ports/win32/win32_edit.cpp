// Single-line edits. Their length limit counts Shift-JIS bytes, which the
// native control cannot do, so typing and pasting are checked here, and so is
// text that reaches the control by other roads: the input method's committed
// string and EM_REPLACESEL from outside.
#include <algorithm>
#include <limits>

#include "ports/win32/win32_port.h"
// After windows.h, which it needs.
#include <imm.h>

namespace win32port {
namespace {

// Bytes of the edit's text, and bytes of its selection.
struct Fill {
  std::size_t text = 0;
  std::size_t selected = 0;
};

Fill measure(HWND edit) {
  const std::wstring text = window_text(edit);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t from = std::min<std::size_t>(start, text.size());
  const std::size_t to = std::clamp<std::size_t>(end, from, text.size());
  return Fill{narrow(text).size(), narrow(std::wstring_view(text).substr(from, to - from)).size()};
}

// Bytes that may still go in in place of the selection.
std::size_t room(HWND edit, int limit) {
  if (limit <= 0)
    return std::numeric_limits<std::size_t>::max();
  const Fill fill = measure(edit);
  const std::size_t kept = fill.text - fill.selected;
  const auto bytes = static_cast<std::size_t>(limit);
  return kept >= bytes ? 0 : bytes - kept;
}

// The clipboard's text, while it is open.
class OpenClipboardText {
 public:
  explicit OpenClipboardText(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenClipboardText() {
    if (open_)
      CloseClipboard();
  }
  OpenClipboardText(const OpenClipboardText&) = delete;
  OpenClipboardText& operator=(const OpenClipboardText&) = delete;

  std::wstring text() const {
    if (!open_)
      return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr)
      return {};
    const auto* units = static_cast<const wchar_t*>(GlobalLock(data));
    if (units == nullptr)
      return {};
    std::wstring copy(units);
    GlobalUnlock(data);
    return copy;
  }

 private:
  bool open_;
};

}  // namespace

bool edit_takes_char(HWND edit, std::string_view character) {
  const WindowRecord* record = find_record(edit);
  if (record == nullptr)
    return true;
  desktop::Client* client = record->client;
  if (client != nullptr && !client->accepts_char(character))
    return false;
  record = find_record(edit);  // the client may have changed things
  if (record == nullptr)
    return false;
  return character.size() <= room(edit, record->text_limit);
}

// Replaces the selection through the control's own procedure, past the
// subclass, which refuses EM_REPLACESEL from elsewhere.
void replace_selection(HWND edit, const WindowRecord& record, const std::wstring& text) {
  CallWindowProcW(record.base_proc, edit, EM_REPLACESEL, TRUE,
                  reinterpret_cast<LPARAM>(text.c_str()));
}

void edit_paste(HWND edit) {
  const WindowRecord* record = find_record(edit);
  if (record == nullptr || record->base_proc == nullptr)
    return;
  std::wstring pasted = OpenClipboardText(edit).text();
  const std::size_t line_end = pasted.find_first_of(L"\r\n");
  if (line_end != std::wstring::npos)
    pasted.resize(line_end);
  const std::string bytes = narrow(pasted);
  const std::string_view fits = cut_to_bytes(bytes, room(edit, record->text_limit));
  if (fits.empty())
    return;
  replace_selection(edit, *record, widen(fits));
}

void edit_insert_typed(HWND edit, std::wstring_view text) {
  for (const wchar_t unit : text) {
    const WindowRecord* record = find_record(edit);
    if (record == nullptr || record->base_proc == nullptr)
      return;
    std::string bytes;
    if (unit < 0x20 || unit == 0x7F || !narrow_char(unit, bytes) || !edit_takes_char(edit, bytes))
      continue;
    replace_selection(edit, *record, std::wstring(1, unit));
  }
}

std::wstring ime_result(HWND edit) {
  HIMC context = ImmGetContext(edit);
  if (context == nullptr)
    return {};
  std::wstring result;
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes > 0) {
    result.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
    ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes));
  }
  ImmReleaseContext(edit, context);
  return result;
}

}  // namespace win32port

namespace desktop {

using namespace win32port;

void edit(Handle window, EditOp op) {
  HWND edit = reinterpret_cast<HWND>(window);
  switch (op) {
    case EditOp::undo:
      SendMessageW(edit, WM_UNDO, 0, 0);
      break;
    case EditOp::cut:
      SendMessageW(edit, WM_CUT, 0, 0);
      break;
    case EditOp::copy:
      SendMessageW(edit, WM_COPY, 0, 0);
      break;
    case EditOp::paste:
      edit_paste(edit);
      break;
    case EditOp::delete_selection:
      SendMessageW(edit, WM_CLEAR, 0, 0);
      break;
    case EditOp::clear:
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SendMessageW(edit, WM_CLEAR, 0, 0);
      break;
    case EditOp::empty_undo:
      SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
      break;
  }
}

void set_text_limit(Handle window, int bytes) {
  if (WindowRecord* record = find_record(reinterpret_cast<HWND>(window))) {
    record->text_limit = bytes;
  }
}

}  // namespace desktop
