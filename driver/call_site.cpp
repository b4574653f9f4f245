/*
 * Names the import a suspended thread of the driven program is inside. The constructor takes the
 * program's code range from its PE header and maps each import slot address to "dll!function".
 * `of` reads up to 64 KiB of the thread's stack and tests each word as a return address. A word
 * qualifies when it follows a call through an import, either directly through the slot or through
 * a stub that jumps through it.
 */
#include "driver/call_site.h"

#include <cstring>
#include <vector>

#include "driver/remote_image.h"

namespace windrive {
namespace {

constexpr std::size_t kStackSearched = 0x10000;

}  // namespace

CallSite::CallSite(HANDLE process) : m_process(process) {
  const std::optional<RemoteImage> image = read_image(process);
  if (!image)
    return;
  // BaseOfCode and SizeOfCode are offsets from the image base, so the range covers the loaded code
  // section.
  m_code_begin = image->base + image->nt.OptionalHeader.BaseOfCode;
  m_code_end = m_code_begin + image->nt.OptionalHeader.SizeOfCode;
  for (ImportSlot& import : read_imports(process, *image))
    m_import_slots[import.slot] = import.dll + '!' + import.function;
}

bool CallSite::read(std::uintptr_t address, void* into, std::size_t size) const {
  return read_remote(m_process, address, into, size);
}

const std::string* CallSite::import_called_before(std::uintptr_t return_address) const {
  // The return address needs six bytes of code before it for the longest call form. It may equal
  // m_code_end, because a call can end exactly at the end of the code.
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
  // An Eip inside the program's own code means the thread is not in a DLL, so there is nothing to
  // name.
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
  // The stack is scanned from its top, so the first match is the innermost call into an import.
  for (std::uint32_t value : stack) {
    if (const std::string* name = import_called_before(value))
      return *name;
  }
  return {};
}

}  // namespace windrive
