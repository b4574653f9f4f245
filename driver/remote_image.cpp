/*
 * Reads a 32-bit process's loaded image from outside it. read_image asks ntdll for the process's
 * PEB, takes the image base from it, and follows the DOS header's e_lfanew to copy the NT headers.
 * read_imports walks that image's import descriptors and pairs each named import with the address
 * of its FirstThunk slot. Every read goes through read_remote.
 */
#include "driver/remote_image.h"

namespace windrive {
namespace {

// PROCESS_BASIC_INFORMATION of NtQueryInformationProcess, 32-bit.
struct BasicInformation {
  LONG exit_status;
  std::uint32_t peb;
  std::uint32_t affinity;
  LONG priority;
  std::uint32_t process_id;
  std::uint32_t parent_id;
};

using QueryInformationProcess = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

// Stops at the terminating NUL, at an unreadable byte, or after 256 characters, whichever comes
// first.
std::string read_name(HANDLE process, std::uintptr_t at) {
  std::string name;
  for (char c = 0; read_remote(process, at++, &c, 1) && c != 0 && name.size() < 256;)
    name += c;
  return name;
}

}  // namespace

bool read_remote(HANDLE process, std::uintptr_t address, void* into, std::size_t size) {
  SIZE_T got = 0;
  // A short read counts as failure, so callers never work on a half-filled structure.
  return ReadProcessMemory(process, reinterpret_cast<const void*>(address), into, size, &got) &&
         got == size;
}

std::optional<RemoteImage> read_image(HANDLE process) {
  const auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  BasicInformation basic{};
  std::uint32_t base = 0;
  // Information class 0 is ProcessBasicInformation; any nonzero status is treated as failure.
  if (query == nullptr || query(process, 0, &basic, sizeof basic, nullptr) != 0 ||
      !read_remote(process, basic.peb + 8, &base, sizeof base)) {  // PEB.ImageBaseAddress
    return std::nullopt;
  }
  RemoteImage image;
  image.base = base;
  IMAGE_DOS_HEADER dos{};
  if (!read_remote(process, base, &dos, sizeof dos) ||
      !read_remote(process, base + static_cast<std::uintptr_t>(dos.e_lfanew), &image.nt,
                   sizeof image.nt)) {
    return std::nullopt;
  }
  return image;
}

std::vector<ImportSlot> read_imports(HANDLE process, const RemoteImage& image) {
  std::vector<ImportSlot> slots;
  const IMAGE_DATA_DIRECTORY& imports =
      image.nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (std::uintptr_t at = image.base + imports.VirtualAddress;;
       at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor{};
    if (!read_remote(process, at, &descriptor, sizeof descriptor) || descriptor.Name == 0)
      break;
    const std::string dll = read_name(process, image.base + descriptor.Name);
    // Without OriginalFirstThunk, names are read from FirstThunk itself, whose entries the loader
    // may already have replaced with addresses.
    const std::uint32_t names =
        descriptor.OriginalFirstThunk != 0 ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
    for (std::uint32_t i = 0;; ++i) {
      std::uint32_t entry = 0;
      // Entries are 4 bytes, and the i-th name entry matches the i-th slot: i = 3 reads names + 12
      // and reports FirstThunk + 12.
      if (!read_remote(process, image.base + names + 4 * i, &entry, 4) || entry == 0)
        break;
      if ((entry & IMAGE_ORDINAL_FLAG32) != 0)
        continue;
      // The name stands past its two-byte hint.
      slots.push_back({dll, read_name(process, image.base + entry + 2),
                       image.base + descriptor.FirstThunk + 4 * i});
    }
  }
  return slots;
}

}  // namespace windrive
