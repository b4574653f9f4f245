// Puts text into the running VELKORIN.exe's edits by the roads that pass
// WM_CHAR, as another program or an input method would, and prints what
// each field holds afterwards, one line a case, in UTF-8:
//
//   edit_roads [SECONDS] [LABEL]   waits for the ready frame, then runs the
//                                  cases; with LABEL, first checks that
//                                  label 606 reads it
//
// Field 501 takes digits and 25 bytes, field 503 anything and 29 bytes.
// Last, F5 is pressed and released on the keyboard while field 501 holds
// invalid text: the validator's box comes once, and 501 keeps the focus;
// then Ctrl+V on the keyboard pastes into it up to its limit, and "abc"
// typed into field 503 goes with one Alt+Backspace and comes back with the
// next.
// Exit status: 0 when every field holds what the case wants, 1 otherwise.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/win/win_helpers.h"
#include "window/control_ids.h"

namespace {

using wintest::kFrameTitle;
using wintest::utf8;

// The read gives up after two seconds, or at once if the target is hung. The buffer is zeroed, so
// a read that fails or times out returns an empty string. At most 255 characters come back.
std::wstring text_of(HWND window) {
  wchar_t buffer[256] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      2000, &got);
  return buffer;
}

// This is the enumeration callback for both window searches: it appends each handle to the vector
// passed in through LPARAM and returns TRUE so the enumeration goes on.
BOOL CALLBACK collect(HWND window, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

// Matches a top-level window whose title equals kFrameTitle exactly, as far as the 63 characters
// the buffer holds. It returns null when no window matches.
HWND find_frame() {
  std::vector<HWND> windows;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (std::wcscmp(title, kFrameTitle) == 0)
      return window;
  }
  return nullptr;
}

// Searches every descendant of the frame. A direct child of the frame that carries the same id is
// skipped, so only a control nested deeper can match, and the first one in enumeration order wins.
HWND control(HWND frame, int id) {
  std::vector<HWND> children;
  EnumChildWindows(frame, collect, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (GetDlgCtrlID(child) == id && GetParent(child) != frame)
      return child;
  }
  return nullptr;
}

// The text and its terminating null go into movable global memory. Once SetClipboardData succeeds
// the clipboard owns that memory, so it is freed only when that call fails. If the clipboard
// cannot be opened, nothing changes.
void put_on_clipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr))
    return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
      GlobalFree(memory);
  }
  CloseClipboard();
}

// "#32770" is the system dialog class. The first visible window of that class, from any process,
// is taken as the box.
HWND visible_box() {
  std::vector<HWND> windows;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, L"#32770") == 0 && IsWindowVisible(window))
      return window;
  }
  return nullptr;
}

// Asks the frame's GUI thread for its focus, since GetFocus would only see the focus of this
// process's own thread.
HWND focus_of(HWND frame) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info);
  return info.hwndFocus;
}

// Counts the boxes that come within three seconds, pressing OK on each.
int boxes_answered() {
  // It makes 30 passes. A pass without a box waits 100 ms, while a pass with a box waits 800 ms in
  // all, so with boxes the watch lasts longer than three seconds.
  int boxes = 0;
  for (int tenth = 0; tenth < 30; ++tenth) {
    if (HWND box = visible_box()) {
      ++boxes;
      Sleep(300);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      Sleep(500);
    } else {
      Sleep(100);
    }
  }
  return boxes;
}

// A click is posted to field 501 to give it the focus. WM_SETTEXT then puts in "12a", which the
// digit filter would never let through by typing. SendInput goes to the foreground window, which
// is why the frame is brought forward first. The check passes only on exactly one box with 501
// still focused.
bool f5_with_invalid_text(HWND frame) {
  HWND number = control(frame, ids::number_edit);
  SetForegroundWindow(frame);
  PostMessageW(number, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(number, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Sleep(500);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(number, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12a"), SMTO_ABORTIFHUNG,
                      2000, &ignored);
  // The focus is checked before F5 is sent, because otherwise the keys would go to some other
  // control.
  if (focus_of(frame) != number) {
    std::puts("FAIL: F5 with invalid text: field 501 did not take the focus");
    return false;
  }
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_F5;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  const int boxes = boxes_answered();
  const bool ok = boxes == 1 && focus_of(frame) == number;
  std::printf("%s: F5 with invalid text: %d box(es), 501 %s the focus\n", ok ? "PASS" : "FAIL",
              boxes, focus_of(frame) == number ? "has" : "has not");
  return ok;
}

// Ctrl+V on the keyboard into field 501, which has the focus.
bool keyboard_control_v(HWND frame) {
  // This relies on the focus that f5_with_invalid_text leaves on 501. The field is emptied, 30
  // digits are put on the clipboard, and the expected 25 digits are the field's limit.
  HWND number = control(frame, ids::number_edit);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(number, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
  put_on_clipboard(L"123456789012345678901234567890");
  INPUT keys[4] = {};
  const WORD sequence[4][2] = {
      {VK_CONTROL, 0}, {'V', 0}, {'V', KEYEVENTF_KEYUP}, {VK_CONTROL, KEYEVENTF_KEYUP}};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = sequence[i][0];
    keys[i].ki.dwFlags = sequence[i][1];
  }
  SendInput(4, keys, sizeof(INPUT));
  Sleep(500);
  const std::wstring got = text_of(number);
  const bool ok = got == L"1234567890123456789012345";
  std::printf("%s: Ctrl+V on the keyboard: 501 holds \"%s\"\n", ok ? "PASS" : "FAIL",
              utf8(got).c_str());
  return ok;
}

// Each pair is a key and whether it is released. All strokes go in one SendInput, so no other
// input can come between them, and then the edit gets 500 ms to act.
void press(std::initializer_list<std::pair<WORD, bool>> strokes) {
  std::vector<INPUT> keys;
  for (const auto& [key, up] : strokes) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    keys.push_back(input);
  }
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  Sleep(500);
}

// "abc" typed on the keyboard into field 503, then Alt+Backspace twice: the
// typed run goes, then comes back.
bool keyboard_undo(HWND frame) {
  // A posted click focuses field 503 before typing, because SendInput reaches only the control
  // that has the focus.
  HWND text = control(frame, ids::text_edit);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
  PostMessageW(text, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(text, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Sleep(500);
  press({{'A', false}, {'A', true}, {'B', false}, {'B', true}, {'C', false}, {'C', true}});
  const std::wstring typed = text_of(text);
  // The same Alt+Backspace is sent twice: the first is expected to empty the field, the second to
  // bring "abc" back.
  press({{VK_MENU, false}, {VK_BACK, false}, {VK_BACK, true}, {VK_MENU, true}});
  const std::wstring undone = text_of(text);
  press({{VK_MENU, false}, {VK_BACK, false}, {VK_BACK, true}, {VK_MENU, true}});
  const std::wstring redone = text_of(text);
  const bool ok = typed == L"abc" && undone.empty() && redone == L"abc";
  std::printf("%s: typed \"%s\", Alt+Backspace \"%s\", again \"%s\"\n", ok ? "PASS" : "FAIL",
              utf8(typed).c_str(), utf8(undone).c_str(), utf8(redone).c_str());
  return ok;
}

// These are the four roads into an edit that send can take.
enum class Road { replace_selection, paste_message, control_v, ime_char };

struct Case {
  const char* what;
  int field;
  Road road;
  std::wstring text;
  std::wstring wanted;
};

// control_v sends character 0x16, the code Ctrl+V types, straight as WM_CHAR. ime_char sends each
// UTF-16 unit as its own WM_IME_CHAR. For both, lParam 1 means a repeat count of one.
void send(HWND edit, Road road, const std::wstring& text) {
  DWORD_PTR ignored = 0;
  switch (road) {
    case Road::replace_selection:
      SendMessageTimeoutW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_ABORTIFHUNG, 2000, &ignored);
      break;
    case Road::paste_message:
      put_on_clipboard(text);
      SendMessageTimeoutW(edit, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
      break;
    case Road::control_v:
      put_on_clipboard(text);
      SendMessageTimeoutW(edit, WM_CHAR, 0x16, 1, SMTO_ABORTIFHUNG, 2000, &ignored);
      break;
    case Road::ime_char:
      for (wchar_t unit : text)
        SendMessageTimeoutW(edit, WM_IME_CHAR, unit, 1, SMTO_ABORTIFHUNG, 2000, &ignored);
      break;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // A SECONDS that _wtoi cannot read becomes 0, so the search loop never runs and the program ends
  // with "no frame".
  const int seconds = argc > 1 ? _wtoi(argv[1]) : 60;
  HWND frame = nullptr;
  for (int tenth = 0; tenth < seconds * 10 && frame == nullptr; ++tenth) {
    frame = find_frame();
    if (frame == nullptr)
      Sleep(100);
  }
  if (frame == nullptr) {
    std::puts("no frame");
    return 1;
  }
  Sleep(1000);  // let start-up finish
  // In the first case, "1", full-width "１", "2", "a", "3" gives "13", so only the ASCII digits
  // outside the rejected run survive. In the second, 20 ASCII bytes plus four kana at 2 bytes each
  // make 28, and a fifth kana would pass the 29-byte limit. The third case drops the full-width
  // digit and the katakana. The fourth case keeps "12a" because WM_PASTE bypasses the filter.
  const Case cases[] = {
      {"EM_REPLACESEL keeps to the digits", ids::number_edit, Road::replace_selection,
       L"1\xFF12"
       L"a3",
       L"13"},
      {"EM_REPLACESEL keeps to the byte limit", ids::text_edit, Road::replace_selection,
       L"abcdefghij0123456789\x3042\x3044\x3046\x3048\x304A",
       L"abcdefghij0123456789\x3042\x3044\x3046\x3048"},
      {"WM_IME_CHAR keeps to the digits", ids::number_edit, Road::ime_char,
       L"\xFF11"
       L"2\x30A2",
       L"2"},
      {"WM_PASTE pastes the first line, unfiltered", ids::number_edit, Road::paste_message,
       L"12a\r\n34", L"12a"},
      {"Ctrl+V pastes as Shift+Insert", ids::number_edit, Road::control_v,
       L"123456789012345678901234567890", L"1234567890123456789012345"},
  };
  int failures = 0;
  // The label check runs only when a second argument is given, and a mismatch counts as one
  // failure.
  if (argc > 2) {
    const std::wstring label = text_of(control(frame, ids::first_name_label));
    const bool ok = label == argv[2];
    failures += ok ? 0 : 1;
    std::printf("%s: label 606 reads \"%s\"\n", ok ? "PASS" : "FAIL", utf8(label).c_str());
  }
  for (const Case& c : cases) {
    HWND edit = control(frame, c.field);
    // A missing control counts as a failure and does not stop the remaining cases.
    if (edit == nullptr) {
      std::printf("FAIL: %s: no control %d\n", c.what, c.field);
      ++failures;
      continue;
    }
    DWORD_PTR ignored = 0;
    // Each case starts from an empty field, so the expected text depends on that case alone.
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    send(edit, c.road, c.text);
    // The edit may turn WM_IME_CHAR into posted WM_CHAR messages: give them
    // time to arrive.
    Sleep(300);
    const std::wstring got = text_of(edit);
    const bool ok = got == c.wanted;
    failures += ok ? 0 : 1;
    std::printf("%s: %s: %d holds \"%s\"\n", ok ? "PASS" : "FAIL", c.what, c.field,
                utf8(got).c_str());
  }
  // These three keyboard checks run last and in this order, because the Ctrl+V check depends on
  // the focus left on 501 by the F5 check.
  failures += f5_with_invalid_text(frame) ? 0 : 1;
  failures += keyboard_control_v(frame) ? 0 : 1;
  failures += keyboard_undo(frame) ? 0 : 1;
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}
