#pragma once
// Conversions between the program's Shift-JIS (code page 932) and the UTF-8
// of scripts and transcripts.
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Empty when the text has a character that the other side cannot hold.
std::optional<std::string> utf8_to_cp932(std::string_view text);
std::optional<std::string> cp932_to_utf8(std::string_view text);

// Shift-JIS text as the Windows API gives it back after a trip through
// UTF-16, as every text that the Windows port hands to a window, a box, a
// paint or a path makes: a lead byte with no character after it, or a pair
// that code page 932 does not define, becomes "・" (U+30FB, the code page's
// default character), and a pair with two codes comes back in the one
// Windows prefers (NEC's row ED becomes IBM's row FA). Single bytes stay.
std::string through_unicode(std::string_view text);

}  // namespace sim
