/*
 * Holds the allowed bytes as a 256-bit set and tests typed characters or whole texts against it.
 */
#include "ui/filter_validator.h"

namespace ui {

TFilterValidator::TFilterValidator(std::string_view set) {
  for (std::size_t i = 0; i < set.size(); ++i) {
    auto first = static_cast<unsigned char>(set[i]);
    // "a-zA-Z_" sets a to z, A to Z and '_'. A '-' with fewer than two bytes after it is a plain
    // character, and a range whose first byte exceeds its last sets nothing.
    if (i + 2 < set.size() && set[i + 1] == '-') {
      auto last = static_cast<unsigned char>(set[i + 2]);
      for (unsigned c = first; c <= last; ++c)
        allowed_.set(c);
      i += 2;
    } else {
      allowed_.set(first);
    }
  }
}

bool TFilterValidator::IsValidInput(std::string_view character) const {
  // Input longer than one byte is always rejected.
  return character.size() == 1 && allowed_.test(static_cast<unsigned char>(character[0]));
}

bool TFilterValidator::IsValid(std::string_view text) const {
  for (char c : text) {
    if (!allowed_.test(static_cast<unsigned char>(c)))
      return false;
  }
  // An empty text passes.
  return true;
}

}  // namespace ui
