// probe MODE [SECONDS] [DESKTOP]
//
// Looks at the running VELKORIN.exe from outside, through the Windows API,
// and prints what it finds, one fact a line, texts in UTF-8:
//
//   probe wait   waits for a message box or the end of the start-up,
//                touching nothing, and says which (for a screenshot of either)
//   probe box    waits for a message box, prints its caption and text, and
//                presses OK
//   probe frame  waits for the end of the start-up (the number field emptied,
//                no box open), pressing OK in every box with only an OK
//                button on the way and printing each; then prints the frame's
//                rectangle and style and the texts of controls 501, 104 and
//                106 to 108. A box with Yes and No is printed and left open.
//
// SECONDS defaults to 20. DESKTOP is the desktop the program runs on (under
// Wine, a virtual desktop started with `explorer /desktop=DESKTOP,WxH`); by
// default the probe's own. Everything else about the program is read by
// velkorin-drive.exe in the transcript of the scenario language.
//
// Exit status: 0 when it found what it waited for, 1 on a timeout or a box it
// cannot answer, 2 for wrong arguments.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/win/win_helpers.h"
#include "window/control_ids.h"

namespace {

using wintest::kFrameTitle;
using wintest::utf8;

constexpr int kBoxTextId = 0xFFFF;

// A quoted text with line ends and quotes escaped, so one fact is one line.
std::string quoted(const std::wstring& text) {
  std::string out = "\"";
  for (char c : utf8(text)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::wstring class_name(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The text of a window of another process: WM_GETTEXT is carried across.
std::wstring text_of(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
    return {};
  }
  std::vector<wchar_t> buffer(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                      SMTO_ABORTIFHUNG, 2000, &got);
  return std::wstring(buffer.data(), got);
}

// IsWindowVisible looks at the caller's own desktop; the style does not.
bool shown(HWND window) {
  return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CALLBACK collect_shown(HWND window, LPARAM list) {
  if (shown(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

BOOL CALLBACK collect_all(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The desktop to look at; nullptr for the probe's own.
const wchar_t* g_desktop = nullptr;

std::vector<HWND> top_windows() {
  std::vector<HWND> found;
  if (g_desktop == nullptr) {
    EnumWindows(collect_shown, reinterpret_cast<LPARAM>(&found));
  } else if (HDESK desktop =
                 OpenDesktopW(g_desktop, 0, FALSE, DESKTOP_ENUMERATE | DESKTOP_READOBJECTS)) {
    EnumDesktopWindows(desktop, collect_shown, reinterpret_cast<LPARAM>(&found));
    CloseDesktop(desktop);
  }
  return found;
}

std::vector<HWND> descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, collect_all, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND child_with_id(HWND parent, int id) {
  for (HWND child : descendants(parent)) {
    if (GetDlgCtrlID(child) == id)
      return child;
  }
  return nullptr;
}

bool is_box(HWND window) {
  return class_name(window) == L"#32770";
}

HWND find_box() {
  for (HWND window : top_windows()) {
    if (is_box(window))
      return window;
  }
  return nullptr;
}

HWND find_frame() {
  for (HWND window : top_windows()) {
    if (is_box(window))
      continue;
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (std::wcscmp(title, kFrameTitle) == 0 && child_with_id(window, ids::number_edit) != nullptr)
      return window;
  }
  return nullptr;
}

// A box with an OK button and no Yes or No.
bool ok_only(HWND box) {
  return child_with_id(box, IDOK) != nullptr && child_with_id(box, IDYES) == nullptr &&
         child_with_id(box, IDNO) == nullptr;
}

void describe_box(HWND box, const char* what) {
  HWND text = child_with_id(box, kBoxTextId);
  say(std::string(what) + " caption " + quoted(text_of(box)) + " text " +
      quoted(text ? text_of(text) : std::wstring()));
}

void press_ok(HWND box) {
  HWND ok = child_with_id(box, IDOK);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
}

const char* yes_no(bool value) {
  return value ? "yes" : "no";
}

void describe_control(HWND parent, int id, bool with_check) {
  HWND control = child_with_id(parent, id);
  if (control == nullptr) {
    say("control " + std::to_string(id) + " missing");
    return;
  }
  std::string line = "control " + std::to_string(id) + " text " + quoted(text_of(control));
  if (with_check) {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    line += state == BST_CHECKED ? " checked" : " unchecked";
  }
  line += shown(control) ? " visible" : " hidden";
  say(line);
}

void describe_frame(HWND frame) {
  RECT r{};
  GetWindowRect(frame, &r);
  say("frame at " + std::to_string(r.left) + " " + std::to_string(r.top) + " size " +
      std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(frame, GWL_STYLE));
  say(std::string("frame caption ") + yes_no((style & WS_CAPTION) == WS_CAPTION));
  say(std::string("frame menu ") + yes_no(GetMenu(frame) != nullptr));
  describe_control(frame, ids::number_edit, false);
  describe_control(frame, ids::morning_box, true);
  for (int id : ids::day_boxes)
    describe_control(frame, id, false);
}

// The start-up's last step empties the number field of its construction text.
bool started_up(HWND frame) {
  HWND number = child_with_id(frame, ids::number_edit);
  return number != nullptr && text_of(number).empty();
}

int wait_for_frame(DWORD deadline) {
  constexpr DWORD kGoneAfter = 5000;
  HWND answered = nullptr;
  DWORD last_seen = 0;
  while (GetTickCount() < deadline) {
    HWND frame = find_frame();
    if (HWND box = find_box()) {
      last_seen = GetTickCount();
      if (box != answered) {
        // Give the box a moment to fill in its text.
        Sleep(200);
        if (!ok_only(box)) {
          describe_box(box, "box left open");
          return 1;
        }
        describe_box(box, "early box");
        press_ok(box);
        answered = box;
      }
    } else if (frame != nullptr) {
      last_seen = GetTickCount();
      // Let the start-up finish painting: no box for a moment.
      if (started_up(frame)) {
        Sleep(500);
        if (find_box() == nullptr) {
          describe_frame(frame);
          return 0;
        }
      }
    } else if (answered != nullptr && GetTickCount() - last_seen > kGoneAfter) {
      say("the program ended");
      return 1;
    }
    Sleep(100);
  }
  say("timeout waiting for the frame");
  return 1;
}

int wait_for_box(DWORD deadline) {
  while (GetTickCount() < deadline) {
    if (HWND box = find_box()) {
      Sleep(200);
      describe_box(box, "box");
      press_ok(box);
      return 0;
    }
    Sleep(100);
  }
  say("timeout waiting for a box");
  return 1;
}

int wait_quietly(DWORD deadline) {
  while (GetTickCount() < deadline) {
    if (HWND box = find_box()) {
      // Let the box and what is behind it be drawn.
      Sleep(500);
      describe_box(box, "box");
      return 0;
    }
    // The frame is shown before the start-up's boxes: only its end counts.
    if (HWND frame = find_frame(); frame != nullptr && started_up(frame)) {
      Sleep(500);
      if (find_box() == nullptr) {
        say("frame ready");
        return 0;
      }
    }
    Sleep(100);
  }
  say("timeout waiting for the program");
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 4) {
    say("usage: probe wait|box|frame [SECONDS] [DESKTOP]");
    return 2;
  }
  const std::wstring mode = argv[1];
  const int seconds = argc > 2 ? _wtoi(argv[2]) : 20;
  if (argc > 3)
    g_desktop = argv[3];
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  if (mode == L"wait")
    return wait_quietly(deadline);
  if (mode == L"box")
    return wait_for_box(deadline);
  if (mode == L"frame")
    return wait_for_frame(deadline);
  say("usage: probe wait|box|frame [SECONDS] [DESKTOP]");
  return 2;
}
