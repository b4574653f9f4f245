#pragma once
// The program's image read from outside its process: where the loader put
// it, its headers, and its imports by the slot each one is called through.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/native.h"

namespace windrive {

bool read_remote(HANDLE process, std::uintptr_t address, void* into, std::size_t size);

struct RemoteImage {
  std::uintptr_t base = 0;
  IMAGE_NT_HEADERS32 nt{};
};

// Nothing when the process's memory cannot be read.
std::optional<RemoteImage> read_image(HANDLE process);

// An import by name ("msvcrt.dll", "fwrite") and the address of its slot;
// imports by ordinal are left out. The list ends where the table cannot be
// read.
struct ImportSlot {
  std::string dll;
  std::string function;
  std::uintptr_t slot = 0;
};
std::vector<ImportSlot> read_imports(HANDLE process, const RemoteImage& image);

}  // namespace windrive
