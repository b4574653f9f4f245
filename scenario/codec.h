#pragma once
// Conversions between the program's Shift-JIS (code page 932) and the UTF-8
// of scripts and transcripts.
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// Empty when the text has a character that the other side cannot hold.
std::optional<std::string> utf8_to_cp932(std::string_view text);
std::optional<std::string> cp932_to_utf8(std::string_view text);

}  // namespace scenario
