/*
 * Parses the key names of scripts into a Key. The name is folded to lower case and stripped of its
 * modifier prefixes, each of which sets a flag. The rest is matched first against a table of named
 * keys, then as a single letter or digit whose code comes from key_code_of.
 */
#include "scenario/keys.h"

#include <cctype>
#include <string>

namespace scenario {
namespace {

struct NamedKey {
  std::string_view name;
  unsigned code;
};

constexpr NamedKey named_keys[] = {
    {"f1", 0x70},        {"f2", 0x71},     {"f3", 0x72},     {"f4", 0x73},    {"f5", 0x74},
    {"f6", 0x75},        {"f7", 0x76},     {"f8", 0x77},     {"f9", 0x78},    {"f10", 0x79},
    {"f11", 0x7A},       {"f12", 0x7B},    {"enter", 0x0D},  {"tab", 0x09},   {"escape", 0x1B},
    {"backspace", 0x08}, {"delete", 0x2E}, {"insert", 0x2D}, {"space", 0x20},
};

struct Modifier {
  std::string_view prefix;
  bool Key::*flag;
};

// Pointers to members let one loop set whichever flag a prefix names.
constexpr Modifier modifiers[] = {
    {"shift+", &Key::shift},
    {"ctrl+", &Key::ctrl},
    {"alt+", &Key::alt},
};

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

unsigned key_code_of(char character) {
  if (character >= 'a' && character <= 'z')
    return static_cast<unsigned>(character - 'a' + 'A');
  if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) {
    return static_cast<unsigned>(character);
  }
  return 0;
}

std::optional<Key> parse_key(std::string_view name) {
  Key key;
  std::string rest = lower(name);
  // Passes repeat until one strips nothing, so prefixes may come in any order: "ctrl+shift+f5"
  // loses ctrl+ in the first pass and shift+ in the second, which leaves "f5".
  for (bool found = true; found;) {
    found = false;
    for (const Modifier& modifier : modifiers) {
      // The longer-than-prefix test keeps a bare "shift+" as the key name itself, which then
      // matches nothing and yields nullopt.
      if (rest.size() > modifier.prefix.size() && rest.starts_with(modifier.prefix)) {
        key.*modifier.flag = true;
        rest.erase(0, modifier.prefix.size());
        found = true;
      }
    }
  }
  for (const NamedKey& named : named_keys) {
    if (rest == named.name) {
      key.code = named.code;
      return key;
    }
  }
  // Because the name was lowered, "A" arrives as 'a' and gets the code of 'A'; a single character
  // that is not a letter or digit gives nullopt.
  if (rest.size() == 1 && key_code_of(rest[0]) != 0) {
    key.code = key_code_of(rest[0]);
    return key;
  }
  return std::nullopt;
}

}  // namespace scenario
