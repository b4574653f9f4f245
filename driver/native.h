#pragma once
// What the files of the Windows driver share: the Windows headers, owned
// handles and text conversion between the program's Shift-JIS and UTF-16.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "ports/win32/wide_text.h"
#include "ports/win32/windows_headers.h"

namespace windrive {

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
      CloseHandle(handle);
  }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Shift-JIS bytes to UTF-16 and back, as the program's own port converts.
using win32port::narrow;
using win32port::widen;

}  // namespace windrive
