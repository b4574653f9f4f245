/*
 * Copies single bytes as they are and sends each two-byte pair to UTF-8 and back through
 * text/codec.
 */
#include "ports/sim/windows_text.h"

#include "text/codec.h"
#include "text/sjis.h"

namespace sim {

std::string through_unicode(std::string_view text) {
  static constexpr std::string_view default_character = "\x81\x45";  // "・"
  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    if (!sjis::is_lead(static_cast<unsigned char>(text[at]))) {
      result += text[at++];
      continue;
    }
    if (at + 1 == text.size()) {
      result += default_character;
      ++at;
      continue;
    }
    // The trail byte is not checked here; the pair goes to the codec whole, and a failure either
    // way or an empty result gives the default character.
    const auto unicode = text::cp932_to_utf8(text.substr(at, 2));
    const auto back = unicode ? text::utf8_to_cp932(*unicode) : std::nullopt;
    result += back && !back->empty() ? *back : std::string(default_character);
    at += 2;
  }
  return result;
}

}  // namespace sim
