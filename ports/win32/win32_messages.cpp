// Every window message the desktop takes apart: the procedure of its own
// windows, the subclass of the controls, the about dialog's procedure and
// the message loop. Parameters are unpacked here and nowhere else.
#include <vector>

#include "ports/win32/win32_port.h"
// After windows.h, which it needs.
#include <imm.h>

namespace win32port {
namespace {

class DcPainter final : public desktop::Painter {
 public:
  explicit DcPainter(HDC dc) : dc_(dc) {}
  void set_transparent() override { SetBkMode(dc_, TRANSPARENT); }
  void set_text_colour(desktop::Colour colour) override {
    SetTextColor(dc_, RGB(static_cast<BYTE>(colour.r), static_cast<BYTE>(colour.g),
                          static_cast<BYTE>(colour.b)));
  }
  desktop::FontHandle select_font(desktop::FontHandle font) override {
    return reinterpret_cast<desktop::FontHandle>(
        SelectObject(dc_, reinterpret_cast<HGDIOBJ>(font)));
  }
  void text_out(desktop::Point at, std::string_view text) override {
    const std::wstring wide = widen(text);
    TextOutW(dc_, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
  }

 private:
  HDC dc_;
};

// Holds a paint between BeginPaint and EndPaint.
class Paint {
 public:
  explicit Paint(HWND window) : window_(window), dc_(BeginPaint(window, &ps_)) {}
  ~Paint() { EndPaint(window_, &ps_); }
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;
  HDC dc() const { return dc_; }
  const PAINTSTRUCT& info() const { return ps_; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// A drop is finished whatever the client does with it.
class Drop {
 public:
  explicit Drop(HDROP drop) : drop_(drop) {}
  ~Drop() { DragFinish(drop_); }
  Drop(const Drop&) = delete;
  Drop& operator=(const Drop&) = delete;

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    const UINT count = DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileW(drop_, i, nullptr, 0);
      std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
      const UINT got = DragQueryFileW(drop_, i, name.data(), length + 1);
      name.resize(got);
      result.push_back(narrow(name));
    }
    return result;
  }

 private:
  HDROP drop_;
};

bool paints_parent_colour(desktop::Kind kind) {
  return kind == desktop::Kind::button || kind == desktop::Kind::check_box ||
         kind == desktop::Kind::static_text;
}

bool belongs_to_this_process(HWND window) {
  if (window == nullptr)
    return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// A typed character that must not go into the edit.
bool refused(HWND edit, WPARAM unit) {
  const auto character = static_cast<wchar_t>(unit);
  if (character < 0x20 || character == 0x7F)
    return false;  // editing keys
  std::string bytes;
  if (!narrow_char(character, bytes))
    return true;
  return !edit_takes_char(edit, bytes);
}

desktop::Message unpack_key(const MSG& msg) {
  desktop::Message message;
  switch (msg.message) {
    case WM_KEYDOWN:
      message.type = desktop::Message::Type::key_down;
      break;
    case WM_KEYUP:
      message.type = desktop::Message::Type::key_up;
      break;
    case WM_SYSKEYDOWN:
      message.type = desktop::Message::Type::sys_key_down;
      break;
    case WM_SYSKEYUP:
      message.type = desktop::Message::Type::sys_key_up;
      break;
    default:
      return message;
  }
  const bool system_key = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
  message.key = static_cast<unsigned>(msg.wParam);
  message.shift = GetKeyState(VK_SHIFT) < 0;
  message.ctrl = GetKeyState(VK_CONTROL) < 0;
  // Bit 29 of a system key's lParam says Alt was held.
  message.alt = GetKeyState(VK_MENU) < 0 || (system_key && (msg.lParam & (1L << 29)) != 0);
  return message;
}

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

}  // namespace

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowRecord* record = adopt_record(window);
  if (record == nullptr)
    return DefWindowProcW(window, message, wparam, lparam);
  // Until CreateWindowEx has returned the window object has no handle yet,
  // so it is told nothing.
  desktop::Client* client = record->ready ? record->client : nullptr;

  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const auto control = reinterpret_cast<HWND>(lparam);
      if (control == nullptr) {  // a menu item or an accelerator
        if (client != nullptr)
          client->command(id);
        return 0;
      }
      const WindowRecord* sender = find_record(control);
      if (HIWORD(wparam) == BN_CLICKED && sender != nullptr &&
          (sender->kind == desktop::Kind::button || sender->kind == desktop::Kind::check_box) &&
          client != nullptr) {
        client->command(id);
      }
      return 0;
    }
    case WM_CLOSE:
      if (client != nullptr)
        client->close_requested();
      return 0;
    case WM_QUERYENDSESSION:
      // The session may end when the frame may close: the close request
      // asks the program and closes the frame if it agrees.
      if (client == nullptr || record->kind != desktop::Kind::frame)
        break;
      client->close_requested();
      return IsWindow(window) ? FALSE : TRUE;
    case WM_MOVE: {
      const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
      if (client != nullptr)
        client->moved();
      return result;
    }
    case WM_SIZE:
      if (record->kind == desktop::Kind::frame)
        fit_client_windows(window);
      break;
    case WM_ACTIVATE: {
      if (client == nullptr || record->kind != desktop::Kind::frame)
        break;
      if (LOWORD(wparam) == WA_INACTIVE) {
        client->deactivated();
        break;
      }
      if (HIWORD(wparam) != 0)  // minimised
        break;
      // Without this the system would give the focus to the frame itself.
      const auto to = reinterpret_cast<HWND>(client->activated());
      if (to != nullptr && IsWindow(to)) {
        SetFocus(to);
        if (GetFocus() == to)
          return 0;
      }
      break;
    }
    case WM_DROPFILES: {
      const Drop drop(reinterpret_cast<HDROP>(wparam));
      const std::vector<std::string> names = drop.names();
      if (client != nullptr)
        client->files_dropped(names);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT area{};
      GetClientRect(window, &area);
      FillRect(reinterpret_cast<HDC>(wparam), &area, background_brush(*record));
      return 1;
    }
    case WM_PAINT: {
      const Paint paint(window);
      DcPainter painter(paint.dc());
      const RECT& r = paint.info().rcPaint;
      if (client != nullptr) {
        client->paint(painter, paint.info().fErase != FALSE,
                      desktop::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
      }
      return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      const WindowRecord* control = find_record(reinterpret_cast<HWND>(lparam));
      if (control == nullptr || !paints_parent_colour(control->kind))
        break;
      SetBkColor(reinterpret_cast<HDC>(wparam), record->background);
      return reinterpret_cast<LRESULT>(background_brush(*record));
    }
    case WM_NCDESTROY: {
      const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
      forget_record(window);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const WindowRecord* record = find_record(window);
  if (record == nullptr || record->base_proc == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  const WNDPROC base = record->base_proc;
  const bool is_edit = record->kind == desktop::Kind::edit;
  desktop::Client* client = record->client;

  switch (message) {
    case WM_CHAR:
      if (!is_edit)
        break;
      if (wparam == 0x16) {  // Ctrl+V: the same paste as Shift+Insert
        edit_paste(window);
        return 0;
      }
      if (refused(window, wparam))
        return 0;
      break;
    case WM_IME_CHAR:  // the edit takes these in directly, past WM_CHAR
      if (is_edit && refused(window, wparam))
        return 0;
      break;
    case WM_IME_COMPOSITION: {
      // The edit control would take the committed string in whole, past
      // WM_CHAR and WM_IME_CHAR: it goes in here a character at a time
      // instead, and the control hears only of the composition.
      if (!is_edit || (lparam & GCS_RESULTSTR) == 0)
        break;
      edit_insert_typed(window, ime_result(window));
      const LPARAM rest = lparam & ~static_cast<LPARAM>(GCS_RESULTSTR);
      if (rest == 0)
        return 0;
      return CallWindowProcW(base, window, message, wparam, rest);
    }
    case EM_REPLACESEL:
      // From outside the program (the program's own paste goes past the
      // subclass): checked as typed text.
      if (!is_edit || lparam == 0)
        break;
      edit_insert_typed(window, reinterpret_cast<const wchar_t*>(lparam));
      return 0;
    case WM_KEYDOWN:
      if (is_edit && wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 &&
          GetKeyState(VK_CONTROL) >= 0) {
        edit_paste(window);
        return 0;
      }
      break;
    case WM_PASTE:  // from the edit's own menu or another program
      if (!is_edit)
        break;
      edit_paste(window);
      return 0;
    case WM_KILLFOCUS: {
      if (!is_edit)
        break;
      const LRESULT result = CallWindowProcW(base, window, message, wparam, lparam);
      const auto to = reinterpret_cast<HWND>(wparam);
      PostMessageW(window, kFocusLost,
                   reinterpret_cast<WPARAM>(belongs_to_this_process(to) ? to : nullptr), 0);
      return result;
    }
    case kFocusLost:
      if (!is_edit)
        break;
      if (client != nullptr)
        client->focus_lost(static_cast<desktop::Handle>(wparam));
      return 0;
    case WM_NCDESTROY: {
      const LRESULT result = CallWindowProcW(base, window, message, wparam, lparam);
      forget_record(window);
      return result;
    }
    default:
      break;
  }
  return CallWindowProcW(base, window, message, wparam, lparam);
}

}  // namespace win32port

namespace desktop {

using namespace win32port;

int run_message_loop(Loop& loop) {
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0)
      return static_cast<int>(msg.wParam);
    if (got == -1)
      return -1;
    if (loop.preprocess(client_near(msg.hwnd), unpack_key(msg)))
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void quit(int status) {
  PostQuitMessage(status);
}

bool run_dialog(Handle owner, int resource) {
  // -1: the dialog could not be made; 0: its owner is not a window.
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                         reinterpret_cast<HWND>(owner), dialog_proc, 0);
  return result != -1 && result != 0;
}

}  // namespace desktop
