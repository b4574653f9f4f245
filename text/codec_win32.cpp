// The conversions through the Windows API, for the programs built for Windows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "text/codec.h"

namespace text {
namespace {

constexpr UINT kShiftJis = 932;

std::optional<std::wstring> to_wide(UINT code_page, std::string_view text) {
  // MultiByteToWideChar reports a zero length as failure, so an empty text is answered here.
  if (text.empty())
    return std::wstring();
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, only counts the UTF-16 units; MB_ERR_INVALID_CHARS makes a
  // malformed byte sequence return 0 instead of a replacement character.
  const int units =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (units <= 0)
    return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), units);
  return wide;
}

std::optional<std::string> from_wide(UINT code_page, const std::wstring& wide) {
  if (wide.empty())
    return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL lost = FALSE;
  // Code page 65001 takes no default character and no flag.
  const bool utf8 = code_page == CP_UTF8;
  // For code page 932, WC_NO_BEST_FIT_CHARS keeps a character without an exact match from becoming
  // a look-alike, so `lost` is set instead; for UTF-8, WC_ERR_INVALID_CHARS fails on an unpaired
  // surrogate.
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  const int bytes = WideCharToMultiByte(code_page, flags, wide.data(), size, nullptr, 0, nullptr,
                                        utf8 ? nullptr : &lost);
  if (bytes <= 0 || lost)
    return std::nullopt;
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(code_page, flags, wide.data(), size, text.data(), bytes, nullptr,
                      utf8 ? nullptr : &lost);
  // The second call sets `lost` on its own, so it is checked again.
  if (lost)
    return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> utf8_to_cp932(std::string_view text) {
  // Both directions go through UTF-16, and a failure on either side gives nothing.
  const auto wide = to_wide(CP_UTF8, text);
  if (!wide)
    return std::nullopt;
  return from_wide(kShiftJis, *wide);
}

std::optional<std::string> cp932_to_utf8(std::string_view text) {
  const auto wide = to_wide(kShiftJis, text);
  if (!wide)
    return std::nullopt;
  return from_wide(CP_UTF8, *wide);
}

}  // namespace text
