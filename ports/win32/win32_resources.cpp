// Look-ups in the program's own resources: the string table and the
// resources the windowing layer checks before it uses them.
#include "ports/win32/win32_port.h"

namespace desktop {

using namespace win32port;

namespace {

struct ResourceType {
  Resource type;
  WORD kind;  // RT_*
};

constexpr ResourceType resource_types[] = {
    {Resource::accelerators, 9},  // RT_ACCELERATOR
    {Resource::dialog, 5},        // RT_DIALOG
};

}  // namespace

bool has_resource(Resource type, int id) {
  for (const ResourceType& entry : resource_types) {
    if (entry.type == type) {
      return FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                           MAKEINTRESOURCEW(entry.kind)) != nullptr;
    }
  }
  return false;
}

std::optional<std::string> load_string(int id) {
  // With no buffer, LoadString gives the text in the resource itself, which
  // is not terminated.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                 reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr)
    return std::nullopt;
  return narrow(std::wstring_view(text, static_cast<std::size_t>(length)));
}

}  // namespace desktop
