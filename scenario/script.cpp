/*
 * Splits script text into lines, and lines into words. Each word is converted from UTF-8 to code
 * page 932, and a malformed or unconvertible word throws ScriptSyntaxError. A bare word ends at a
 * blank; a quoted word takes escapes and may hold blanks. Only spaces and tabs count as blanks.
 */
#include "scenario/script.h"

#include <optional>

#include "text/codec.h"

namespace scenario {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// UTF-8 with no code page 932 form is reported as a syntax error of the line.
std::string to_cp932(std::string_view utf8) {
  auto converted = text::utf8_to_cp932(utf8);
  if (!converted)
    throw ScriptSyntaxError("text that code page 932 cannot hold");
  return *converted;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

struct SimpleEscape {
  char letter;
  char byte;
};

constexpr SimpleEscape simple_escapes[] = {
    {'\\', '\\'}, {'"', '"'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
};

std::optional<char> simple_escape(char letter) {
  for (const SimpleEscape& escape : simple_escapes) {
    if (escape.letter == letter)
      return escape.byte;
  }
  return std::nullopt;
}

// Reads a quoted word starting after its opening quote; `at` ends after the
// closing quote.
std::string quoted_word(std::string_view line, std::size_t& at) {
  // Text is gathered as UTF-8 and converted in runs, while \xNN bytes skip conversion: "a\x41b"
  // converts "a", appends the byte 4*16+1 = 65 as it is, then converts "b" at the closing quote.
  std::string result;
  std::string pending_text;  // UTF-8 still to convert
  auto flush_text = [&] {
    result += to_cp932(pending_text);
    pending_text.clear();
  };
  while (true) {
    if (at >= line.size())
      throw ScriptSyntaxError("a quoted word without its closing quote");
    const char c = line[at++];
    if (c == '"')
      break;
    if (c != '\\') {
      pending_text += c;
      continue;
    }
    if (at >= line.size())
      throw ScriptSyntaxError("a quoted word without its closing quote");
    const char letter = line[at++];
    if (auto byte = simple_escape(letter)) {
      pending_text += *byte;
    } else if (letter == 'x') {
      // Both digits are bounds-checked before they are read, so "\x4" at the end of a line reports
      // the digits and does not read past it.
      const int high = at < line.size() ? hex_value(line[at]) : -1;
      const int low = at + 1 < line.size() ? hex_value(line[at + 1]) : -1;
      if (high < 0 || low < 0)
        throw ScriptSyntaxError("\\x needs two hexadecimal digits");
      at += 2;
      flush_text();
      result += static_cast<char>(high * 16 + low);
    } else {
      throw ScriptSyntaxError(std::string("unknown escape \\") + letter);
    }
  }
  flush_text();
  // A closing quote must be followed by a blank or by the end of the line, so "x" y is accepted
  // and "x"y is rejected.
  if (at < line.size() && !is_blank(line[at])) {
    throw ScriptSyntaxError("a blank must follow a closing quote");
  }
  return result;
}

}  // namespace

// The first character that is not a space, tab or carriage return decides; an empty or all-blank
// line counts as blank.
bool is_blank_or_comment(std::string_view line) {
  for (char c : line) {
    if (is_blank(c) || c == '\r')
      continue;
    return c == '#';
  }
  return true;
}

std::vector<std::string> split_words(std::string_view line) {
  // Line ends are dropped first, so that a trailing carriage return does not become part of the
  // last word.
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
    line.remove_suffix(1);
  std::vector<std::string> words;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && is_blank(line[at]))
      ++at;
    if (at >= line.size())
      break;
    if (line[at] == '"') {
      ++at;
      words.push_back(quoted_word(line, at));
      continue;
    }
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) {
      // A quote may only open a word; ab"c" is rejected and not read as one word.
      if (line[at] == '"')
        throw ScriptSyntaxError("a quote inside a word");
      ++at;
    }
    words.push_back(to_cp932(line.substr(start, at - start)));
  }
  return words;
}

std::vector<std::string> split_lines(std::string_view script) {
  std::vector<std::string> lines;
  // Splits at each \n and drops one \r before it: "a\r\n\nb" gives "a", "" and "b". A final \n
  // adds no empty line, and an empty script gives no lines.
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos)
      end = script.size();
    std::string_view line = script.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace scenario
