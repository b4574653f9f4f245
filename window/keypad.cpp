// The on-screen keypad and the Clear button. A key adds its digit to the
// number field; whether the number is acceptable is Register's to decide.
#include "core/entry_number.h"
#include "window/ck2_window.h"
#include "window/control_ids.h"

namespace {

// The digit of each key, from the first key to the last.
constexpr std::string_view key_digits = "1234567890";

}  // namespace

void TCK2Window::CmDigit(int command) {
  const int key = command - ids::first_digit_button;
  std::string& scratch = KeypadScratch[key];
  scratch.clear();
  // Read as Register reads it, so the field never grows past 13 characters
  // by the keypad.
  scratch = NumberEdit->GetLine(entry_number::read_bytes);
  scratch += key_digits[key];
  NumberEdit->SetText(scratch);
  scratch.clear();
}

void TCK2Window::CmClear() {
  NumberEdit->Clear();
  ResetEntry();
}
