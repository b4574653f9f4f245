/*
 * Converts between Shift-JIS bytes (code page 932) and UTF-16 with two calls each: the first
 * measures the result and the second fills a buffer of exactly that size.
 */
#include "driver/native.h"

namespace windrive {

constexpr UINT kShiftJis = 932;

std::wstring widen(std::string_view sjis) {
  // Empty input returns at once, since a length of 0 makes the conversion functions fail.
  if (sjis.empty())
    return {};
  const int size = static_cast<int>(sjis.size());
  const int units = MultiByteToWideChar(kShiftJis, 0, sjis.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(kShiftJis, 0, sjis.data(), size, wide.data(), units);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty())
    return {};
  const int size = static_cast<int>(wide.size());
  const int bytes =
      WideCharToMultiByte(kShiftJis, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string sjis(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(kShiftJis, 0, wide.data(), size, sjis.data(), bytes, nullptr, nullptr);
  return sjis;
}

}  // namespace windrive
