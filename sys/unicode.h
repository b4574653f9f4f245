#pragma once
// The program's Shift-JIS (code page 932) as UTF-8, for files that other
// programs read as Unicode.
#include <string>
#include <string_view>

namespace sys {

// A lead byte with no character after it, or a byte or pair that the code
// page does not define, becomes "・" (U+30FB), as the Windows API gives it.
std::string utf8_from_shift_jis(std::string_view text);

}  // namespace sys
