#pragma once
// Character-filter validator, built from a set such as "0-9" or "a-zA-Z_".
#include <bitset>
#include <string_view>

namespace ui {

class TFilterValidator {
 public:
  explicit TFilterValidator(std::string_view set);

  // A typed character (one or two bytes) that may go into the field.
  bool IsValidInput(std::string_view character) const;
  // A whole text every byte of which is in the set.
  bool IsValid(std::string_view text) const;

 private:
  std::bitset<256> allowed_;
};

}  // namespace ui
