/*
 * Builds synthetic keyboard input and sets the clipboard. strokes presses the modifiers in the
 * order shift, ctrl, alt, then presses and releases the key, then lets go of the modifiers in
 * reverse order. typing uses strokes for a one-byte character that has a key code, and otherwise
 * sends each UTF-16 unit as a Unicode press and release. send hands the list to SendInput. Each
 * clipboard helper opens the clipboard, fills or empties it, and closes it again.
 */
#include "driver/keyboard.h"

#include <cstring>

namespace windrive {
namespace {

// Keys of the cursor block, which the keyboard sends as extended keys.
constexpr WORD extended_keys[] = {VK_INSERT, VK_DELETE, VK_HOME,  VK_END, VK_PRIOR,
                                  VK_NEXT,   VK_LEFT,   VK_RIGHT, VK_UP,  VK_DOWN};

// The scan code comes from MapVirtualKeyW, and cursor-block keys also get the extended flag, as a
// real keyboard sends them.
INPUT key_input(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  for (WORD extended : extended_keys) {
    if (extended == key)
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  return input;
}

// wVk stays 0, so with KEYEVENTF_UNICODE the UTF-16 unit in wScan is the whole event.
INPUT unicode_input(wchar_t unit, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = unit;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

}  // namespace

std::vector<INPUT> strokes(const scenario::Key& key) {
  std::vector<WORD> modifiers;
  if (key.shift)
    modifiers.push_back(VK_SHIFT);
  if (key.ctrl)
    modifiers.push_back(VK_CONTROL);
  if (key.alt)
    modifiers.push_back(VK_MENU);
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers)
    inputs.push_back(key_input(modifier, false));
  inputs.push_back(key_input(static_cast<WORD>(key.code), false));
  inputs.push_back(key_input(static_cast<WORD>(key.code), true));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
    inputs.push_back(key_input(*it, true));
  return inputs;
}

std::vector<INPUT> typing(const std::string& character) {
  if (character.size() == 1) {
    const char c = character[0];
    if (const unsigned code = scenario::key_code_of(c)) {
      scenario::Key key;
      key.code = code;
      // Shift is held only for 'A' to 'Z'.
      key.shift = c >= 'A' && c <= 'Z';
      return strokes(key);
    }
  }
  std::vector<INPUT> inputs;
  // A character outside the BMP widens to two units, which gives four events.
  for (wchar_t unit : widen(character)) {
    inputs.push_back(unicode_input(unit, false));
    inputs.push_back(unicode_input(unit, true));
  }
  return inputs;
}

bool send(const std::vector<INPUT>& inputs) {
  // SendInput takes a non-const pointer, so the list is copied first; the result is true only if
  // every event was inserted.
  std::vector<INPUT> copy = inputs;
  return SendInput(static_cast<UINT>(copy.size()), copy.data(), sizeof(INPUT)) == copy.size();
}

bool put_on_clipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr))
    return false;
  EmptyClipboard();
  // The size counts the closing NUL, so "ab" gives (2+1)*2 = 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool placed = false;
  if (memory != nullptr) {
    if (void* at = GlobalLock(memory)) {
      std::memcpy(at, text.c_str(), bytes);
      GlobalUnlock(memory);
      // The clipboard owns the memory once it is placed.
      placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    // Memory that was never handed to the clipboard is still ours to free.
    if (!placed)
      GlobalFree(memory);
  }
  CloseClipboard();
  return placed;
}

bool empty_clipboard() {
  if (!OpenClipboard(nullptr))
    return false;
  const bool emptied = EmptyClipboard() != FALSE;
  CloseClipboard();
  return emptied;
}

}  // namespace windrive
