#include "driver/call_site.h"

#include <cstring>
#include <vector>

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

constexpr std::size_t kStackSearched = 0x10000;

}  // namespace

CallSite::CallSite(HANDLE process) : m_process(process) {
  const auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  BasicInformation basic{};
  std::uint32_t image = 0;
  if (query == nullptr || query(process, 0, &basic, sizeof basic, nullptr) != 0 ||
      !read(basic.peb + 8, &image, 4)) {
    return;
  }
  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS32 nt{};
  if (!read(image, &dos, sizeof dos) || !read(image + dos.e_lfanew, &nt, sizeof nt))
    return;
  m_code_begin = image + nt.OptionalHeader.BaseOfCode;
  m_code_end = m_code_begin + nt.OptionalHeader.SizeOfCode;
  const auto read_name = [&](std::uintptr_t at) {
    std::string name;
    for (char c = 0; read(at++, &c, 1) && c != 0 && name.size() < 256;)
      name += c;
    return name;
  };
  const IMAGE_DATA_DIRECTORY& imports =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (std::uintptr_t at = image + imports.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor{};
    if (!read(at, &descriptor, sizeof descriptor) || descriptor.Name == 0)
      break;
    const std::string dll = read_name(image + descriptor.Name);
    const std::uint32_t names =
        descriptor.OriginalFirstThunk != 0 ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
    for (std::uint32_t i = 0;; ++i) {
      std::uint32_t entry = 0;
      if (!read(image + names + 4 * i, &entry, 4) || entry == 0)
        break;
      // By name, past its hint; an import by ordinal is not one of the files'.
      if ((entry & IMAGE_ORDINAL_FLAG32) != 0)
        continue;
      std::string name = dll;
      name += '!';
      name += read_name(image + entry + 2);
      m_import_slots[image + descriptor.FirstThunk + 4 * i] = std::move(name);
    }
  }
}

bool CallSite::read(std::uintptr_t address, void* into, std::size_t size) const {
  SIZE_T got = 0;
  return ReadProcessMemory(m_process, reinterpret_cast<const void*>(address), into, size, &got) &&
         got == size;
}

const std::string* CallSite::import_called_before(std::uintptr_t return_address) const {
  if (return_address < m_code_begin + 6 || return_address > m_code_end)
    return nullptr;
  std::uint8_t code[6] = {};
  if (!read(return_address - 6, code, sizeof code))
    return nullptr;
  const auto slot_named = [&](const std::uint8_t* at) -> const std::string* {
    std::uint32_t slot = 0;
    std::memcpy(&slot, at, 4);
    const auto found = m_import_slots.find(slot);
    return found == m_import_slots.end() ? nullptr : &found->second;
  };
  // call [slot]
  if (code[0] == 0xFF && code[1] == 0x15)
    return slot_named(code + 2);
  // call stub, where the stub is jmp [slot]
  if (code[1] == 0xE8) {
    std::int32_t distance = 0;
    std::memcpy(&distance, code + 2, 4);
    std::uint8_t stub[6] = {};
    const std::uintptr_t target = return_address + distance;
    if (read(target, stub, sizeof stub) && stub[0] == 0xFF && stub[1] == 0x25)
      return slot_named(stub + 2);
  }
  return nullptr;
}

std::string CallSite::of(HANDLE suspended_thread) const {
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  if (m_code_end == 0 || !GetThreadContext(suspended_thread, &context))
    return {};
  if (context.Eip >= m_code_begin && context.Eip < m_code_end)
    return {};
  std::vector<std::uint32_t> stack;
  // The stack ends somewhere above its top: read page by page.
  for (std::uintptr_t at = context.Esp; stack.size() * 4 < kStackSearched;) {
    const std::uintptr_t page_end = (at | 0xFFF) + 1;
    std::vector<std::uint32_t> part((page_end - at) / 4);
    if (part.empty() || !read(at, part.data(), part.size() * 4))
      break;
    stack.insert(stack.end(), part.begin(), part.end());
    at = page_end;
  }
  for (std::uint32_t value : stack) {
    if (const std::string* name = import_called_before(value))
      return *name;
  }
  return {};
}

}  // namespace windrive
