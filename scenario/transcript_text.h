#pragma once
// How the program's Shift-JIS texts appear in a transcript.
#include <string>
#include <string_view>

namespace scenario {

// The text as UTF-8 in double quotes; `\"`, `\\`, `\r`, `\n` and `\t` are
// escaped, other control bytes and bytes that are not valid Shift-JIS are
// written as `\xNN`.
std::string quoted(std::string_view sjis);

// The same without quotes and without escaping quotes or backslashes, for
// paths.
std::string plain(std::string_view sjis);

}  // namespace scenario
