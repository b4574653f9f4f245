// Text at the API boundary, beside widen and narrow (wide_text.cpp): typed
// characters, byte limits and window texts.
#include <vector>

#include "ports/win32/win32_port.h"

namespace win32port {

// Fails when the code page has to fall back to its default character, so a character with no
// Shift-JIS form is refused instead of being replaced with a substitute.
bool narrow_char(wchar_t unit, std::string& bytes) {
  char buffer[4] = {};
  BOOL defaulted = FALSE;
  const int size =
      WideCharToMultiByte(kShiftJis, 0, &unit, 1, buffer, sizeof buffer, nullptr, &defaulted);
  if (size <= 0 || defaulted)
    return false;
  bytes.assign(buffer, static_cast<std::size_t>(size));
  return true;
}

std::string_view cut_to_bytes(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const auto lead = static_cast<BYTE>(text[end]);
    // A lead byte in the last position counts as one byte. Example: "A" then a two-byte character
    // with bytes=2 keeps "A" only, since 1+2>2.
    const std::size_t width = (IsDBCSLeadByteEx(kShiftJis, lead) && end + 1 < text.size()) ? 2 : 1;
    if (end + width > bytes)
      break;
    end += width;
  }
  return text.substr(0, end);
}

std::wstring window_text(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0)
    return {};
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, buffer.data(), length + 1);
  // Sized by what was actually copied, because GetWindowTextLengthW may report more than
  // GetWindowTextW copies.
  return std::wstring(buffer.data(), static_cast<std::size_t>(got > 0 ? got : 0));
}

}  // namespace win32port
