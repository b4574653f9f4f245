#pragma once
// The number of an entry, on its road from the number field (typed or put
// together on the keypad) through Register's checks into the record. Its
// limits, in bytes and digits.
#include <cstddef>

namespace entry_number {

// The number field holds at most this many bytes.
inline constexpr int field_bytes = 26;
// Register and the keypad read this much of the field.
inline constexpr int read_bytes = 12;
// Register takes at most this many digits.
inline constexpr std::size_t max_digits = 7;
// The smallest number Register refuses as too large.
inline constexpr int too_large = 9999999;

}  // namespace entry_number
