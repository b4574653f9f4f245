#pragma once
// Keyboard and clipboard input as the operator gives it: SendInput puts key
// strokes into the input queue of the window that has the keyboard, with the
// key state that goes with them.
#include <string>
#include <vector>

#include "driver/native.h"
#include "scenario/keys.h"

namespace windrive {

// The strokes of a key with its modifiers: modifiers down, key down and up,
// modifiers up.
std::vector<INPUT> strokes(const scenario::Key& key);
// The strokes that type one Shift-JIS character: letters and digits by their
// keys, anything else as a Unicode character.
std::vector<INPUT> typing(const std::string& character);
bool send(const std::vector<INPUT>& inputs);

// Puts the text on the clipboard as Unicode text.
bool put_on_clipboard(const std::wstring& text);
// Empties the clipboard.
bool empty_clipboard();

}  // namespace windrive
