#include "driver/drive_options.h"

#include <cwchar>

namespace windrive {
namespace {

std::optional<unsigned long> number(const std::wstring& text) {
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
      const std::size_t colon = value.find(L':');
      if (colon == std::wstring::npos)
        return std::nullopt;
      const auto line = number(value.substr(0, colon));
      const auto delay = number(value.substr(colon + 1));
      if (!line || !delay)
        return std::nullopt;
      options.kill = KillPlan{*line, static_cast<std::uint32_t>(*delay)};
    } else {
      break;
    }
  }
  if (at + 1 != arguments.size())
    return std::nullopt;
  options.script = arguments[at];
  return options;
}

}  // namespace windrive
