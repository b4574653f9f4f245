/*
 * Applies the Windows path rules to Shift-JIS text, stepping one whole character at a time through
 * sjis::char_length so that a trail byte is never taken for a separator or a reserved character.
 */
#include "ports/sim/windows_paths.h"

#include "text/sjis.h"

namespace sim::windows_paths {
namespace {

bool is_separator(std::string_view character) {
  return character == "\\" || character == "/";
}

// Single-byte characters that no name may hold ("Naming Files, Paths, and
// Namespaces"); the separators are taken out before names are checked.
constexpr std::string_view reserved = "\"*:<>?|";

}  // namespace

// "a\b\" splits at offsets 1 and 3 into "a", "b" and an empty last piece; a leading separator
// gives an empty first piece, and an empty path gives one empty piece.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t n = sjis::char_length(path, at);
    if (is_separator(path.substr(at, n))) {
      pieces.push_back(path.substr(start, at - start));
      start = at + n;
    }
    at += n;
  }
  pieces.push_back(path.substr(start));
  return pieces;
}

std::string name_problem(std::string_view name) {
  for (std::size_t at = 0; at < name.size(); at += sjis::char_length(name, at)) {
    // Double-byte characters are skipped, since only single bytes are tested as control or
    // reserved characters.
    if (sjis::char_length(name, at) != 1)
      continue;
    const auto byte = static_cast<unsigned char>(name[at]);
    // NUL is tested before the wider control-byte range so that it gets its own message.
    if (byte == 0)
      return "a NUL byte in a name";
    if (byte < 0x20)
      return "a control character in a name";
    if (reserved.find(static_cast<char>(byte)) != std::string_view::npos)
      return std::string("the character ") + static_cast<char>(byte) + " in a name";
  }
  // The limit counts characters, not bytes: 255 double-byte characters (510 bytes) still pass.
  if (length(name) > max_name)
    return "a name longer than " + std::to_string(max_name) + " characters";
  return {};
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += sjis::char_length(text, at))
    ++count;
  return count;
}

std::string printable(std::string_view path) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string result;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x20 up, 0x7F and Shift-JIS bytes among them, are copied unchanged; byte 0x1F
    // becomes "\x1f".
    if (byte >= 0x20) {
      result += c;
    } else {
      result += "\\x";
      result += digits[byte >> 4];
      result += digits[byte & 0xF];
    }
  }
  return result;
}

}  // namespace sim::windows_paths
