// probe DESKTOP [SECONDS]
//
// Waits, touching nothing, until the running VELKORIN.exe shows its ready
// frame or a message box on the named desktop (under Wine, a virtual desktop
// started with `explorer /desktop=DESKTOP,WxH`), for a screenshot of what
// the operator sees.
// Everything else about the program is read by velkorin-drive.exe in the
// transcript of the scenario language.
//
// Exit status: 0 when the frame or a box is there, 1 on a timeout, 2 for
// wrong arguments.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cwchar>

namespace {

constexpr const wchar_t* kFrameTitle = L"Velkorin.neexe";

BOOL CALLBACK find_shown(HWND window, LPARAM found) {
  // (IsWindowVisible looks at the caller's own desktop; the style does not.)
  if ((GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) == 0)
    return TRUE;
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  const bool box = std::wcscmp(name, L"#32770") == 0;
  const bool frame = std::wcscmp(title, kFrameTitle) == 0 &&
                     FindWindowExW(window, nullptr, nullptr, nullptr) != nullptr;
  if (box || frame) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2)
    return 2;
  const int seconds = argc > 2 ? _wtoi(argv[2]) : 60;
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (GetTickCount() < deadline) {
    HWND found = nullptr;
    if (HDESK desktop = OpenDesktopW(argv[1], 0, FALSE, DESKTOP_ENUMERATE | DESKTOP_READOBJECTS)) {
      EnumDesktopWindows(desktop, find_shown, reinterpret_cast<LPARAM>(&found));
      CloseDesktop(desktop);
    }
    if (found != nullptr) {
      // Let the start-up finish drawing.
      Sleep(500);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
