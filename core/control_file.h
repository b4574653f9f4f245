#pragma once
// Reading the control files: words separated by white space, and numbers.
#include <optional>
#include <string>

#include "sys/files.h"

// The next word of the file, or nothing at the end of the file.
std::optional<std::string> NextWord(sys::File& file);

// A decimal number, clamped to the range of a signed 32-bit integer.
struct Number {
  int value = 0;
  bool out_of_range = false;  // it did not fit in 32 bits
};

// The whole word must be an optional sign followed by decimal digits.
std::optional<Number> ParseWholeNumber(const std::string& word);

// The number at the start of the word, as a formatted read with "%d" takes
// it: an optional sign and the digits that follow; nothing when there are
// no digits.
std::optional<Number> ParseLeadingNumber(const std::string& word);

// The first number of a file, as the control files give it.
struct FirstNumber {
  bool end_of_file = false;      // the file holds nothing but white space
  std::optional<Number> number;  // nothing when its first word is no number
};
FirstNumber ReadFirstNumber(sys::File& file);
