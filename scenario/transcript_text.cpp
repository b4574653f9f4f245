/*
 * Turns the program's Shift-JIS bytes into transcript text in a single pass. ASCII bytes are
 * escaped or copied. A two-byte Shift-JIS character or a half-width katakana byte goes through
 * cp932_to_utf8. Any piece that does not convert is written as \xNN, one per byte. quoted and
 * plain share that pass and differ only in escaping quotes and backslashes and in the surrounding
 * quotes.
 */
#include "scenario/transcript_text.h"

#include <cstdio>

#include "scenario/codec.h"
#include "scenario/sjis.h"

namespace scenario {
namespace {

std::string hex_byte(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
  return buffer;
}

struct Escape {
  char byte;
  const char* written;
};

constexpr Escape quoted_escapes[] = {
    {'"', "\\\""}, {'\\', "\\\\"}, {'\r', "\\r"}, {'\n', "\\n"}, {'\t', "\\t"},
};

std::string render(std::string_view text, bool escape_quoting) {
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      bool done = false;
      for (const Escape& escape : quoted_escapes) {
        // \r, \n and \t are always written by name, even by plain, while the quote and backslash
        // are escaped only when quoting. A tab in a path therefore gives \t, and a quote stays a
        // quote.
        if (escape.byte == text[i] && (escape_quoting || byte < 0x20)) {
          result += escape.written;
          done = true;
        }
      }
      if (!done)
        result += (byte < 0x20 || byte == 0x7F) ? hex_byte(byte) : std::string(1, text[i]);
      ++i;
      continue;
    }
    // A lead byte takes the next byte only when that byte is a valid trail. A lead at the end, or
    // one before a non-trail, stands alone and falls to the hex branch below.
    std::size_t length = 1;
    if (sjis::is_lead(byte) && i + 1 < text.size() &&
        sjis::is_trail(static_cast<unsigned char>(text[i + 1]))) {
      length = 2;
    }
    // A single byte above 0x7F is a character only as a half-width katakana;
    // code page 932 of Windows maps the others to control and private
    // characters all the same.
    const bool single_kana = byte >= 0xA1 && byte <= 0xDF;
    // Lone bytes other than katakana skip the conversion. A failed or empty result writes every
    // byte of the piece as hex, so a lone 0x81 gives \x81.
    const auto converted =
        length == 1 && !single_kana ? std::nullopt : cp932_to_utf8(text.substr(i, length));
    if (converted && !converted->empty()) {
      result += *converted;
    } else {
      for (std::size_t k = 0; k < length; ++k)
        result += hex_byte(static_cast<unsigned char>(text[i + k]));
    }
    i += length;
  }
  return result;
}

}  // namespace

std::string quoted(std::string_view sjis) {
  std::string result(1, '"');
  result += render(sjis, true);
  result += '"';
  return result;
}

std::string plain(std::string_view sjis) {
  return render(sjis, false);
}

}  // namespace scenario
