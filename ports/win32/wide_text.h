#pragma once
// Text at the wide-character API: the program's Shift-JIS bytes to UTF-16 and
// back. Shared by the Windows desktop and the Windows driver, so that the
// driver reads and writes texts exactly as the program's own port does.
#include <string>
#include <string_view>

namespace win32port {

inline constexpr unsigned kShiftJis = 932;

// Empty for empty text, and for text that cannot be converted at all.
// Characters that have no Shift-JIS form become '?'.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

}  // namespace win32port
