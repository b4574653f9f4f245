#pragma once
// Walking Shift-JIS text one character at a time. A character is one byte, or
// a lead byte followed by its trail byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sjis {

bool is_lead(unsigned char byte);
bool is_trail(unsigned char byte);

// Bytes of the character that starts at `at`: 2 for a lead byte with a byte
// after it, else 1.
std::size_t char_length(std::string_view text, std::size_t at);

// Start of the character that ends at `at` (a character boundary).
std::size_t previous_boundary(std::string_view text, std::size_t at);

// The longest prefix of `text` of at most `bytes` bytes that ends on a
// character boundary; returns its length.
std::size_t fit(std::string_view text, std::size_t bytes);

std::vector<std::string> characters(std::string_view text);

// Lower-cases the single-byte letters A-Z, leaving trail bytes alone, as the
// file system compares names.
std::string fold_case(std::string_view text);

}  // namespace sjis
