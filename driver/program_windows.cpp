/*
 * Finds the program's windows from outside by listing the top-level windows of its GUI thread. The
 * frame is a parentless window of the program's class, the registration window is a direct child
 * of the frame with that same class, and controls are direct children of the registration window
 * with other classes. Text and check state are asked for with SendMessageTimeoutW, bounded by
 * kAnswerTime, so a program that does not answer yields empty results instead of blocking the
 * driver. The views gather what an operator would see: text in Shift-JIS, placement, visibility,
 * enablement and focus.
 */
#include "driver/program_windows.h"

#include <algorithm>

namespace windrive {
namespace {

constexpr const wchar_t* kProgramClass = L"VelkorinWindow";
// The window class of dialog boxes, message boxes included.
constexpr const wchar_t* kBoxClass = L"#32770";
// In milliseconds, for each message sent: 20 s.
constexpr UINT kAnswerTime = 20000;

BOOL CALLBACK collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// EnumChildWindows yields every descendant, not only direct children, so callers filter with
// GetParent.
std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The screen rectangle is mapped into the reference window's client coordinates through its two
// corners; with no reference it stays in screen coordinates. A control at screen
// (110,220)-(210,240) in a parent whose client origin is at (100,200) gives {10, 20, 100, 20}.
scenario::Place place_in(HWND window, HWND reference) {
  RECT r{};
  GetWindowRect(window, &r);
  if (reference != nullptr)
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

// WM_NULL does nothing, so an answer only shows that the thread came back to its message loop.
bool round_trip(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTime, &ignored) != 0;
}

std::vector<HWND> ProgramWindows::top_windows() const {
  std::vector<HWND> found;
  EnumThreadWindows(m_thread_id, collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring ProgramWindows::class_name(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Asks for the length first, then the text with room for the NUL. The result is cut to the smaller
// of the copied count and the first length, in case the text changed between the two messages; a
// first message that times out gives an empty string.
std::wstring ProgramWindows::text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerTime, &length))
    return {};
  std::vector<wchar_t> buffer(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                      SMTO_NORMAL, kAnswerTime, &got);
  return std::wstring(buffer.data(), std::min<std::size_t>(got, length));
}

HWND ProgramWindows::frame() const {
  for (HWND window : top_windows()) {
    if (class_name(window) == kProgramClass && GetParent(window) == nullptr)
      return window;
  }
  return nullptr;
}

HWND ProgramWindows::registration() const {
  HWND main = frame();
  if (main == nullptr)
    return nullptr;
  for (HWND child : children(main)) {
    if (GetParent(child) == main && class_name(child) == kProgramClass)
      return child;
  }
  return nullptr;
}

HWND ProgramWindows::control(int id) const {
  HWND window = registration();
  if (window == nullptr)
    return nullptr;
  for (HWND child : children(window)) {
    if (GetParent(child) == window && GetDlgCtrlID(child) == id &&
        class_name(child) != kProgramClass) {
      return child;
    }
  }
  return nullptr;
}

HWND ProgramWindows::open_box(const std::vector<HWND>& answered) const {
  const std::vector<HWND> boxes = open_boxes(answered);
  return boxes.empty() ? nullptr : boxes.front();
}

std::vector<HWND> ProgramWindows::open_boxes(const std::vector<HWND>& answered) const {
  std::vector<HWND> boxes;
  for (HWND window : top_windows()) {
    if (class_name(window) == kBoxClass &&
        std::find(answered.begin(), answered.end(), window) == answered.end()) {
      boxes.push_back(window);
    }
  }
  return boxes;
}

HWND ProgramWindows::focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(m_thread_id, &info))
    return nullptr;
  return info.hwndFocus;
}

// Walks up the parent chain, so an enabled edit inside a disabled or hidden registration window
// takes no input.
bool ProgramWindows::takes_input(HWND window) {
  return IsWindowVisible(window) && IsWindowEnabled(window) &&
         (GetParent(window) == nullptr || takes_input(GetParent(window)));
}

scenario::ControlKind ProgramWindows::kind(HWND control) {
  const std::wstring name = class_name(control);
  if (lstrcmpiW(name.c_str(), L"Edit") == 0)
    return scenario::ControlKind::edit;
  if (lstrcmpiW(name.c_str(), L"Static") == 0)
    return scenario::ControlKind::static_text;
  // Only the check box styles count as check; radio buttons and push buttons are reported as
  // button.
  if (lstrcmpiW(name.c_str(), L"Button") == 0) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
    const bool check = style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_3STATE ||
                       style == BS_AUTO3STATE;
    return check ? scenario::ControlKind::check : scenario::ControlKind::button;
  }
  return scenario::ControlKind::other;
}

scenario::ControlView ProgramWindows::control_view(HWND control) const {
  scenario::ControlView view;
  view.id = GetDlgCtrlID(control);
  view.kind = kind(control);
  view.text = narrow(text(control));
  if (view.kind == scenario::ControlKind::check) {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_NORMAL, kAnswerTime, &state);
    view.checked = state == BST_CHECKED;
  }
  view.visible = IsWindowVisible(control) != FALSE;
  view.enabled = IsWindowEnabled(control) != FALSE;
  view.focus = focus() == control;
  view.place = place_in(control, GetParent(control));
  return view;
}

std::optional<scenario::WindowView> ProgramWindows::window_view() const {
  HWND window = registration();
  if (window == nullptr)
    return std::nullopt;
  scenario::WindowView view;
  // The background as the screen shows it, in the bottom right corner of
  // the client area, where nothing is drawn.
  RECT client{};
  GetClientRect(window, &client);
  // The last pixel inside the client area, in screen coordinates; a window covering that point
  // would give its colour instead.
  POINT corner{client.right - 1, client.bottom - 1};
  ClientToScreen(window, &corner);
  HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, corner.x, corner.y);
  ReleaseDC(nullptr, screen);
  view.background = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
  HWND focused = focus();
  // Focus counts only when it is on a direct child of the registration window; otherwise the
  // view's focus keeps its default.
  if (focused != nullptr && GetParent(focused) == window)
    view.focus = GetDlgCtrlID(focused);
  return view;
}

std::optional<scenario::FrameView> ProgramWindows::frame_view() const {
  HWND window = frame();
  if (window == nullptr)
    return std::nullopt;
  return scenario::FrameView{narrow(text(window)), place_in(window, nullptr)};
}

}  // namespace windrive
