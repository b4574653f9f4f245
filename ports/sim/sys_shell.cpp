// sys/shell.h and sys/unicode.h in the simulator: the shell records what it
// opens; text converts through the code-page conversion of text/, one character at a time.
#include "ports/sim/shell_record.h"
#include "sys/shell.h"
#include "sys/unicode.h"
#include "text/codec.h"
#include "text/sjis.h"

namespace sim {

ShellRecord& shell_record() {
  static ShellRecord record;
  return record;
}

}  // namespace sim

namespace sys {

bool open_document(const std::string& path) {
  sim::ShellRecord& record = sim::shell_record();
  if (record.refuses)
    return false;
  record.opened.push_back(path);
  return true;
}

std::string utf8_from_shift_jis(std::string_view text) {
  static constexpr std::string_view default_character = "\xE3\x83\xBB";  // U+30FB
  std::string utf8;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = sjis::char_length(text, at);
    if (length == 2 && !sjis::is_trail(static_cast<unsigned char>(text[at + 1])))
      length = 1;
    const bool lone_lead = length == 1 && sjis::is_lead(static_cast<unsigned char>(text[at]));
    const auto converted = lone_lead ? std::nullopt : text::cp932_to_utf8(text.substr(at, length));
    utf8 += converted && !converted->empty() ? *converted : std::string(default_character);
    at += length;
  }
  return utf8;
}

}  // namespace sys
