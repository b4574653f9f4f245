#pragma once
// Conversions between the program's Shift-JIS (code page 932) and UTF-8: the
// text of scripts and transcripts, and the simulated desktop's stand-in for
// the UTF-16 that Windows passes text through. The build compiles one of
// codec_iconv.cpp and codec_win32.cpp.
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Empty when the text has a character that the other side cannot hold.
std::optional<std::string> utf8_to_cp932(std::string_view text);
std::optional<std::string> cp932_to_utf8(std::string_view text);

}  // namespace text
