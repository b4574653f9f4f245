/*
 * Converts between code page 932 bytes and UTF-16 with two calls each: the first, with no buffer,
 * returns the size needed, and the second fills a buffer of that size.
 */
#include "ports/win32/wide_text.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32port {

std::wstring widen(std::string_view text) {
  if (text.empty())
    return {};
  // Both API functions take int counts, so the size_t length is narrowed here.
  const int size = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(kShiftJis, 0, text.data(), size, nullptr, 0);
  if (units <= 0)
    return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  const int got = MultiByteToWideChar(kShiftJis, 0, text.data(), size, wide.data(), units);
  // If the second call fails, the result is empty rather than a run of NUL units.
  wide.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return wide;
}

std::string narrow(std::wstring_view text) {
  if (text.empty())
    return {};
  const int size = static_cast<int>(text.size());
  const int bytes =
      WideCharToMultiByte(kShiftJis, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0)
    return {};
  std::string sjis(static_cast<std::size_t>(bytes), '\0');
  const int got =
      WideCharToMultiByte(kShiftJis, 0, text.data(), size, sjis.data(), bytes, nullptr, nullptr);
  sjis.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return sjis;
}

}  // namespace win32port
