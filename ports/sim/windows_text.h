#pragma once
// Texts as the Windows API hands them back.
#include <string>
#include <string_view>

namespace sim {

// Shift-JIS text as the Windows API gives it back after a trip through
// UTF-16, as every text that the Windows port hands to a window, a box, a
// paint or a path makes: a lead byte with no character after it, or a pair
// that code page 932 does not define, becomes "・" (U+30FB, the code page's
// default character), and a pair with two codes comes back in the one
// Windows prefers (NEC's row ED becomes IBM's row FA). Single bytes stay.
std::string through_unicode(std::string_view text);

}  // namespace sim
