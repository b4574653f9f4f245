// The scenario parser: a script of any bytes split into lines and words.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : scenario::split_lines(script)) {
    if (scenario::is_blank_or_comment(line))
      continue;
    try {
      scenario::split_words(line);
    } catch (const scenario::ScriptSyntaxError&) {
    }
  }
  return 0;
}
