/*
 * Splits a control file into words and turns words into clamped integers. NextWord skips white
 * space and reads up to the next white space. ParseNumber scans the sign and digits. The two
 * public parsers differ only in whether bytes left after the digits are refused. ReadFirstNumber
 * joins NextWord and the leading parse for a file's first word.
 */
#include "core/control_file.h"

#include <climits>

namespace {

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Parses a sign and digits from the start of `word`; `used` tells how many
// bytes they took.
std::optional<Number> ParseNumber(const std::string& word, std::size_t& used) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-'))
    negative = word[i++] == '-';
  std::size_t digits_start = i;
  long long magnitude = 0;
  bool too_large = false;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (word[i] - '0');
    // Capping the magnitude at INT_MAX + 1 keeps the long long from overflowing on long digit
    // runs, while -2147483648 still comes through exactly.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) {
      too_large = true;
      magnitude = static_cast<long long>(INT_MAX) + 1;
    }
  }
  used = i;
  if (i == digits_start)
    return std::nullopt;
  long long value = negative ? -magnitude : magnitude;
  Number number;
  // Examples: "2147483648" gives INT_MAX with out_of_range set. "-99999999999" gives INT_MIN with
  // it set. "12abc" gives 12 with used 2, which ParseWholeNumber then refuses.
  if (too_large || value > INT_MAX || value < INT_MIN) {
    number.out_of_range = true;
    number.value = negative ? INT_MIN : INT_MAX;
  } else {
    number.value = static_cast<int>(value);
  }
  return number;
}

}  // namespace

std::optional<std::string> NextWord(sys::File& file) {
  int c = file.get();
  while (c != -1 && IsSpace(c))
    c = file.get();
  // A file with only white space left yields nothing rather than an empty word.
  if (c == -1)
    return std::nullopt;
  std::string word;
  while (c != -1 && !IsSpace(c)) {
    word.push_back(static_cast<char>(c));
    c = file.get();
  }
  return word;
}

std::optional<Number> ParseWholeNumber(const std::string& word) {
  std::size_t used = 0;
  auto number = ParseNumber(word, used);
  if (!number || used != word.size())
    return std::nullopt;
  return number;
}

std::optional<Number> ParseLeadingNumber(const std::string& word) {
  std::size_t used = 0;
  return ParseNumber(word, used);
}

FirstNumber ReadFirstNumber(sys::File& file) {
  FirstNumber first;
  auto word = NextWord(file);
  if (!word) {
    first.end_of_file = true;
  } else {
    first.number = ParseLeadingNumber(*word);
  }
  return first;
}
