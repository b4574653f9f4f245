/*
 * Steps through Shift-JIS bytes from the start, one character at a time, since a trail byte can
 * fall in the ASCII range and the text cannot be read backwards; fit, characters and fold_case
 * never separate a lead byte from its trail.
 */
#include "text/sjis.h"

namespace sjis {

bool is_lead(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_trail(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

std::size_t char_length(std::string_view text, std::size_t at) {
  // A lead byte in the last position has no trail and counts as one byte.
  if (at + 1 < text.size() && is_lead(static_cast<unsigned char>(text[at])))
    return 2;
  return 1;
}

std::size_t previous_boundary(std::string_view text, std::size_t at) {
  std::size_t start = 0;
  // For "a\x82\xA0b" and at 3, start goes 0 then 1, and 1 is returned.
  for (std::size_t i = 0; i < at; i += char_length(text, i))
    start = i;
  return start;
}

std::size_t fit(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + char_length(text, end);
    // Stops before a character that would cross the limit: "a" plus a two-byte character, with 2
    // bytes, fits 1.
    if (next > bytes)
      break;
    end = next;
  }
  return end;
}

std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = char_length(text, i);
    result.emplace_back(text.substr(i, n));
    i += n;
  }
  return result;
}

std::string fold_case(std::string_view text) {
  std::string result(text);
  for (std::size_t i = 0; i < result.size();) {
    const std::size_t n = char_length(result, i);
    if (n == 1 && result[i] >= 'A' && result[i] <= 'Z')
      result[i] = static_cast<char>(result[i] - 'A' + 'a');
    i += n;
  }
  return result;
}

}  // namespace sjis
