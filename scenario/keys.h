#pragma once
// Key names of scripts: F1 to F12, Enter, Tab, Escape, Backspace, Delete,
// Insert, Space, letters and digits, each with any of the prefixes Shift+,
// Ctrl+ and Alt+.
#include <optional>
#include <string_view>

namespace scenario {

struct Key {
  unsigned code = 0;  // virtual key
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

std::optional<Key> parse_key(std::string_view name);

// The virtual key that types this single-byte character: the upper-case code
// of a letter or digit, else 0.
unsigned key_code_of(char character);

}  // namespace scenario
