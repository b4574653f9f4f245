#pragma once
// What the files of the Windows desktop share: the Windows headers, text
// conversion between the program's Shift-JIS and the API's UTF-16, the record
// kept for every window the desktop made, and the window procedures.
#include "ports/win32/windows_headers.h"
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "ports/win32/wide_text.h"
#include "ui/desktop.h"

namespace win32port {

// Converts one typed UTF-16 unit; false when it has no Shift-JIS form.
bool narrow_char(wchar_t unit, std::string& bytes);
// The longest head of `text` that fits in `bytes`, never splitting a
// double-byte character.
std::string_view cut_to_bytes(std::string_view text, std::size_t bytes);

std::wstring window_text(HWND window);

// GDI objects owned by the desktop.
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept {
    if (object != nullptr)
      DeleteObject(object);
  }
};
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// What the desktop keeps for each window it created.
struct WindowRecord {
  desktop::Client* client = nullptr;
  desktop::Kind kind = desktop::Kind::window;
  HWND parent = nullptr;
  COLORREF background = RGB(255, 255, 255);
  UniqueBrush brush;            // made on first use from `background`
  int text_limit = 0;           // edits: Shift-JIS bytes; 0 = no limit
  WNDPROC base_proc = nullptr;  // controls: the class's own procedure
  bool ready = false;           // CreateWindowEx has returned
  unsigned asked_style = 0;     // the style the window was asked for
};

// The record of a window made by this desktop, or nullptr.
WindowRecord* find_record(HWND window);
// Called by the window procedure on a window's first message: the record
// waiting for the window being created is filed under its handle.
WindowRecord* adopt_record(HWND window);
void forget_record(HWND window);
// The client of the window or of its nearest ancestor that has one.
desktop::Client* client_near(HWND window);
// The brush of the window's background colour, or the system's when it
// cannot be made (the window's client is told).
HBRUSH background_brush(WindowRecord& record);
// Resizes the client windows of a frame to its client area.
void fit_client_windows(HWND frame);

// The font that controls get: one that can show Japanese.
HFONT control_font();

// Edits: the checks that the subclass applies.
bool edit_takes_char(HWND edit, std::string_view character);
void edit_paste(HWND edit);
// Inserts text as if it were typed one character at a time: each character
// passes the filter and the byte limit or is left out.
void edit_insert_typed(HWND edit, std::wstring_view text);
// The input method's committed string for the edit, while it is composing.
std::wstring ime_result(HWND edit);

// Window procedures (win32_messages.cpp).
LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// A private message posted to an edit after it lost the focus; wparam is
// the window that got it, when that is one of this program's, else 0.
constexpr UINT kFocusLost = WM_APP + 0x51;

constexpr const wchar_t* kWindowClass = L"VelkorinWindow";

}  // namespace win32port
