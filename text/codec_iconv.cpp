/*
 * Converts between UTF-8 and code page 932 through iconv: each direction keeps one converter,
 * opened on its first use, and pushes a whole text through it in one call, yielding nothing when
 * iconv stops on any byte.
 */
#include <iconv.h>

#include <memory>
#include <stdexcept>

#include "text/codec.h"

namespace text {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter open_converter(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
  }
  return Converter(cd);
}

std::optional<std::string> convert(const Converter& converter, std::string_view text) {
  auto cd = static_cast<iconv_t>(converter.get());
  // Clears the shift state a previous text left in the shared converter.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string input(text);
  // Four bytes per input byte plus 16; a 3-byte input gets 28.
  std::string output(text.size() * 4 + 16, '\0');
  char* in = input.data();
  std::size_t in_left = input.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1))
    return std::nullopt;
  if (iconv(cd, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  output.resize(output.size() - out_left);
  return output;
}

}  // namespace

std::optional<std::string> utf8_to_cp932(std::string_view text) {
  // Should opening throw, the static is not initialised and the next call tries again.
  static const Converter converter = open_converter("CP932", "UTF-8");
  return convert(converter, text);
}

std::optional<std::string> cp932_to_utf8(std::string_view text) {
  static const Converter converter = open_converter("UTF-8", "CP932");
  return convert(converter, text);
}

}  // namespace text
