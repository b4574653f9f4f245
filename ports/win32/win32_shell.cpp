// The shell's open verb, and UTF-8 through UTF-16.
#include <objbase.h>

#include "ports/win32/win32_port.h"
#include "sys/shell.h"
#include "sys/unicode.h"

namespace sys {

namespace {

// The shell may hand the verb to an extension that needs COM on this thread.
class ComApartment {
 public:
  ComApartment()
      : initialised_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (initialised_)
      CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

}  // namespace

bool open_document(const std::string& path) {
  const ComApartment apartment;
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", win32port::widen(path).c_str(), nullptr,
                                         nullptr, SW_SHOWNORMAL);
  // Values above 32 mean success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::string utf8_from_shift_jis(std::string_view text) {
  const std::wstring wide = win32port::widen(text);
  if (wide.empty())
    return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

}  // namespace sys
