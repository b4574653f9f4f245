/*
 * Parses the driver's options as name-value pairs until a name is not one of the four options.
 * Exactly one argument must then remain, and it is taken as the script path. Numbers must be plain
 * decimal digits.
 */
#include "driver/drive_options.h"

#include <cwchar>

namespace windrive {
namespace {

std::optional<unsigned long> number(const std::wstring& text) {
  // At most nine digits keeps the value under 1,000,000,000, which fits any unsigned long.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of(L"0123456789") != std::wstring::npos)
    return std::nullopt;
  return std::wcstoul(text.c_str(), nullptr, 10);
}

}  // namespace

std::optional<DriveOptions> parse_options(const std::vector<std::wstring>& arguments) {
  DriveOptions options;
  std::size_t at = 0;
  for (; at + 1 < arguments.size(); at += 2) {
    const std::wstring& name = arguments[at];
    const std::wstring& value = arguments[at + 1];
    if (name == L"--program") {
      options.program = value;
    } else if (name == L"--times") {
      options.times = value;
    } else if (name == L"--memory-at") {
      const auto seconds = number(value);
      if (!seconds)
        return std::nullopt;
      options.memory_at_seconds = static_cast<int>(*seconds);
    } else if (name == L"--kill") {
      const std::size_t first = value.find(L':');
      const std::size_t second = value.find(L':', first == std::wstring::npos ? 0 : first + 1);
      if (second == std::wstring::npos)
        return std::nullopt;
      const auto line = number(value.substr(0, first));
      const auto input = number(value.substr(first + 1, second - first - 1));
      const auto delay = number(value.substr(second + 1));
      if (!line || !input || !delay)
        return std::nullopt;
      options.kill = KillPlan{*line, static_cast<int>(*input), static_cast<std::uint32_t>(*delay)};
    } else {
      // The first unknown name ends the options; whatever follows must be the script alone.
      break;
    }
  }
  // The loop also stops before a lone last argument, so a script named like an option is still
  // taken as the script.
  if (at + 1 != arguments.size())
    return std::nullopt;
  options.script = arguments[at];
  return options;
}

}  // namespace windrive
