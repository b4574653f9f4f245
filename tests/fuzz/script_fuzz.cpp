// The scenario parser: a script of any bytes split into lines and words.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ports/sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : sim::split_lines(script)) {
    if (sim::is_blank_or_comment(line))
      continue;
    try {
      sim::split_words(line);
    } catch (const sim::ScriptSyntaxError&) {
    }
  }
  return 0;
}
