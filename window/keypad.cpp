// The on-screen keypad and the Clear button. A key adds its digit to the
// number field; whether the number is acceptable is Register's to decide.
#include "window/ck2_window.h"
#include "window/control_ids.h"

namespace {

// The digit of each key, from key 211 to key 220.
constexpr std::string_view key_digits = "1234567890";

// A key reads this much of the number field before it adds its digit, so
// the field never grows past 13 characters by the keypad.
constexpr int keypad_read_bytes = 12;

}  // namespace

void TCK2Window::CmDigit(int command) {
  const int key = command - ids::first_digit_button;
  std::string& scratch = KeypadScratch[key];
  scratch.clear();
  scratch = NumberEdit->GetLine(keypad_read_bytes);
  scratch += key_digits[key];
  NumberEdit->SetText(scratch);
  scratch.clear();
}

void TCK2Window::CmClear() {
  NumberEdit->Clear();
  ResetEntry();
}
