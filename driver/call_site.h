#pragma once
// Which function of a system DLL the program's thread is in, read from
// outside while the thread is suspended: the stack is searched from its top
// for the nearest return address into the program's code whose call went
// through an import, and that import is named ("msvcrt.dll!fwrite"). Empty
// when the thread runs the program's own code or no such call is found.
#include <cstdint>
#include <map>
#include <string>

#include "driver/native.h"

namespace windrive {

class CallSite {
 public:
  // Reads the program's import table; call once its imports are resolved.
  explicit CallSite(HANDLE process);

  std::string of(HANDLE suspended_thread) const;

 private:
  bool read(std::uintptr_t address, void* into, std::size_t size) const;
  // The import that a call instruction ending at `return_address` goes
  // through, or nullptr.
  const std::string* import_called_before(std::uintptr_t return_address) const;

  HANDLE m_process;
  std::uintptr_t m_code_begin = 0;
  std::uintptr_t m_code_end = 0;
  std::map<std::uint32_t, std::string> m_import_slots;  // slot address -> name
};

}  // namespace windrive
