/*
 * Starts the program suspended, lets its loader run up to the entry point, then maps a shared
 * section into both processes as the thunks' block and points the program's import slots at the
 * thunks before its first own instruction runs. After that the driver reads the block through its
 * own view (message counts, records, texts, operation counts, the crash flag) and can add fault
 * slots while the program runs. Writes into the program's memory go through write, which lifts
 * page protection only for the write. global_copy runs a few instructions on a remote thread so
 * that the memory comes from the program's own GlobalAlloc.
 */
#include "driver/program.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "driver/remote_image.h"

namespace windrive {
namespace {

using MapViewOfSection = LONG(WINAPI*)(HANDLE, HANDLE, void**, ULONG_PTR, SIZE_T, LARGE_INTEGER*,
                                       SIZE_T*, int, ULONG, ULONG);
constexpr int kViewUnmap = 2;

template <class Function>
Function ntdll_function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

// The address of a function of kernel32 in the program's process: system
// libraries sit at the same address in every process.
std::uint32_t system_function(const char* name) {
  // Cut to 32 bits to match the 4-byte words of the block.
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name))));
}

bool same_name(const std::string& a, const char* b) {
  return lstrcmpiA(a.c_str(), b) == 0;
}

}  // namespace

Program::Program(const std::wstring& exe, const std::wstring& working_directory,
                 const std::wstring& desktop, const Arming& arming) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring desktop_name = desktop;
  startup.lpDesktop = desktop_name.data();
  PROCESS_INFORMATION info{};
  // The command line is only the quoted path; CreateProcessW may write into it, so it must be a
  // writable buffer.
  std::wstring command = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, working_directory.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start the program (error " + std::to_string(GetLastError()) +
                             ")");
  }
  // Owned from here, so a throw further down still closes both handles.
  m_process.reset(info.hProcess);
  m_thread.reset(info.hThread);
  m_thread_id = info.dwThreadId;

  const std::optional<RemoteImage> image = read_image(m_process.get());
  if (!image)
    throw std::runtime_error("cannot find the program's image");
  // The order is required: import slots hold real addresses only after the loader has run, so the
  // hooks go in while the thread stands at the entry, and only the final ResumeThread lets it go
  // on.
  hold_at_entry(image->base + image->nt.OptionalHeader.AddressOfEntryPoint);
  install_hooks(*image, arming);
  ResumeThread(m_thread.get());
}

Program::~Program() {
  terminate();
}

void Program::terminate() {
  if (!exit_status()) {
    TerminateProcess(m_process.get(), 1);
    WaitForSingleObject(m_process.get(), 10000);
  }
}

// The zero-timeout wait decides whether the process has ended, so an exit code that happens to
// equal STILL_ACTIVE is not mistaken for a running process.
std::optional<DWORD> Program::exit_status() const {
  if (WaitForSingleObject(m_process.get(), 0) != WAIT_OBJECT_0)
    return std::nullopt;
  DWORD status = 0;
  GetExitCodeProcess(m_process.get(), &status);
  return status;
}

bool Program::try_read(std::uintptr_t address, void* into, std::size_t size) const {
  return read_remote(m_process.get(), address, into, size);
}

void Program::read(std::uintptr_t address, void* into, std::size_t size) const {
  if (!try_read(address, into, size))
    throw std::runtime_error("cannot read the program's memory");
}

// Protection is lifted for the write and put back whatever the outcome, before any throw. The
// instruction cache is flushed only after a successful write, since the bytes may be code such as
// the entry point.
void Program::write(std::uintptr_t address, const void* from, std::size_t size) {
  DWORD old = 0;
  void* at = reinterpret_cast<void*>(address);
  VirtualProtectEx(m_process.get(), at, size, PAGE_EXECUTE_READWRITE, &old);
  SIZE_T done = 0;
  const bool ok = WriteProcessMemory(m_process.get(), at, from, size, &done) && done == size;
  VirtualProtectEx(m_process.get(), at, size, old, &old);
  if (!ok)
    throw std::runtime_error("cannot write the program's memory");
  FlushInstructionCache(m_process.get(), at, size);
}

// Lets the loader run, and stops the program at its entry point, before any
// of its own code.
void Program::hold_at_entry(std::uintptr_t entry) {
  // The entry's first two bytes are saved and overwritten, so once the loader finishes, the thread
  // spins at the entry instead of running the program.
  std::uint8_t original[2] = {};
  read(entry, original, sizeof original);
  const std::uint8_t loop[2] = {0xEB, 0xFE};  // jmp $
  write(entry, loop, sizeof loop);
  ResumeThread(m_thread.get());
  // Polls every 1 ms for the first 10 tries and every 10 ms after that; each try suspends the
  // thread and compares its instruction pointer with the entry. It gives up after about 3000 tries
  // (roughly 30 s), or at once when the process has exited.
  for (int tries = 0;; ++tries) {
    Sleep(tries < 10 ? 1 : 10);
    SuspendThread(m_thread.get());
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (GetThreadContext(m_thread.get(), &context) && context.Eip == entry)
      break;
    if (exit_status() || tries > 3000)
      throw std::runtime_error("the program did not reach its entry point");
    ResumeThread(m_thread.get());
  }
  // Restored while the thread is still suspended, so when the constructor resumes it the original
  // instructions run from the entry.
  write(entry, original, sizeof original);
}

// The block: a section mapped into both processes.
void Program::make_block() {
  // Backed by the paging file rather than a file on disk; both views show the same bytes.
  m_section.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr,
                                     PAGE_EXECUTE_READWRITE | SEC_COMMIT, 0, BlockLayout::size,
                                     nullptr));
  if (!m_section)
    throw std::runtime_error("cannot make room for the thunks");
  m_view.reset(MapViewOfFile(m_section.get(), FILE_MAP_ALL_ACCESS | FILE_MAP_EXECUTE, 0, 0, 0));
  // NtMapViewOfSection can map the section into another process, which MapViewOfFile cannot; the
  // system picks the address, and it is kept in m_block.
  const auto map = ntdll_function<MapViewOfSection>("NtMapViewOfSection");
  void* remote = nullptr;
  SIZE_T size = 0;
  if (!m_view || map == nullptr ||
      map(m_section.get(), m_process.get(), &remote, 0, 0, nullptr, &size, kViewUnmap, 0,
          PAGE_EXECUTE_READWRITE) < 0) {
    throw std::runtime_error("cannot make room in the program's memory");
  }
  m_block = reinterpret_cast<std::uintptr_t>(remote);
}

std::uint32_t Program::block_word(std::uint32_t offset) const {
  std::uint32_t value = 0;
  std::memcpy(&value, static_cast<const char*>(m_view.get()) + offset, 4);
  return value;
}

void Program::set_block_word(std::uint32_t offset, std::uint32_t value) {
  std::memcpy(static_cast<char*>(m_view.get()) + offset, &value, 4);
}

void Program::install_hooks(const RemoteImage& image, const Arming& arming) {
  make_block();
  char* const view = static_cast<char*>(m_view.get());
  const Thunks thunks = make_thunks(static_cast<std::uint32_t>(m_block), arming.today);
  if (thunks.code.size() > BlockLayout::max_code || hooks().size() > BlockLayout::max_hooks ||
      arming.faults.size() > BlockLayout::max_faults ||
      arming.attributes.size() > BlockLayout::max_attributes) {
    throw std::runtime_error("the thunks do not fit their block");
  }
  std::memcpy(view + BlockLayout::code, thunks.code.data(), thunks.code.size());
  for (std::size_t i = 0; i < arming.faults.size(); ++i)
    set_fault(i, arming.faults[i]);
  std::memcpy(view + BlockLayout::attributes, arming.attributes.data(),
              arming.attributes.size() * sizeof(AttributeSlot));
  set_block_word(BlockLayout::terminate_function, system_function("TerminateProcess"));

  for (const ImportSlot& import : read_imports(m_process.get(), image)) {
    // The address the loader put in msvcrt's _errno slot is copied into the block for the thunks;
    // that slot is not redirected here unless a hook names it.
    if (same_name(import.dll, "msvcrt.dll") && import.function == "_errno") {
      std::uint32_t errno_function = 0;
      read(import.slot, &errno_function, 4);
      set_block_word(BlockLayout::errno_function, errno_function);
    }
    const std::vector<Hook>& list = hooks();
    for (std::size_t k = 0; k < list.size(); ++k) {
      // A hook whose entry is 0 has no thunk and is skipped. For a match, the resolved address
      // goes to real_functions at the hook's index before the slot is pointed at the thunk, so the
      // thunk can reach the real function; hook 3, for example, uses the word at real_functions +
      // 12.
      if (thunks.entries[k] == 0 || !same_name(import.dll, list[k].dll) ||
          import.function != list[k].function) {
        continue;
      }
      std::uint32_t real = 0;
      read(import.slot, &real, 4);
      set_block_word(BlockLayout::real_functions + 4 * static_cast<std::uint32_t>(k), real);
      write(import.slot, &thunks.entries[k], 4);
    }
  }
}

// The exit check comes first: the shared view stays readable after the process ends, so without it
// a stale count would be returned.
std::optional<std::uint32_t> Program::message_calls() const {
  if (exit_status())
    return std::nullopt;
  return block_word(BlockLayout::message_calls);
}

// The count is capped at max_records so a larger value in the block cannot read past the records
// area. m_records_read skips what earlier calls returned: with a count of 7 after 5 were read,
// records 5 and 6 come back.
std::vector<Record> Program::new_records() {
  const std::uint32_t count =
      std::min(block_word(BlockLayout::record_count), BlockLayout::max_records);
  std::vector<Record> records;
  if (count <= m_records_read)
    return records;
  records.resize(count - m_records_read);
  std::memcpy(records.data(),
              static_cast<const char*>(m_view.get()) + BlockLayout::records +
                  m_records_read * sizeof(Record),
              records.size() * sizeof(Record));
  m_records_read = count;
  return records;
}

std::wstring Program::text_of(const Record& record) const {
  // Offset and length are in UTF-16 units, hence the factor 2 in bytes; a record whose text would
  // reach past max_text gives an empty string.
  if (record.text_offset + record.text_length > BlockLayout::max_text)
    return {};
  std::wstring text(record.text_length, L'\0');
  std::memcpy(
      text.data(),
      static_cast<const char*>(m_view.get()) + BlockLayout::text_pool + record.text_offset * 2,
      text.size() * 2);
  return text;
}

std::uint32_t Program::op_calls(scenario::FaultOp op) const {
  return block_word(BlockLayout::op_calls + 4 * static_cast<std::uint32_t>(op));
}

void Program::set_fault(std::size_t index, const FaultSlot& fault) {
  if (index >= BlockLayout::max_faults)
    throw std::runtime_error("too many faults in one run");
  // The operation last: a thunk takes no slot that is half written.
  FaultSlot* slot =
      reinterpret_cast<FaultSlot*>(static_cast<char*>(m_view.get()) + BlockLayout::faults) + index;
  slot->at = fault.at;
  slot->error = fault.error;
  slot->c_error = fault.c_error;
  // The barrier keeps the three stores above ahead of the store of op.
  MemoryBarrier();
  slot->op = fault.op;
}

bool Program::crashed() const {
  return block_word(BlockLayout::crashed) != 0;
}

std::uintptr_t Program::global_copy(const std::vector<std::uint8_t>& bytes) {
  // A remote thread runs: GlobalAlloc(GMEM_FIXED, size), then copies the
  // bytes staged after the code, and returns the block.
  const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
  const auto global_alloc = reinterpret_cast<std::uintptr_t>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GlobalAlloc"));
  // The code goes at the start and the data at offset 64; the code is 39 bytes long, so the two do
  // not overlap.
  void* stage = VirtualAllocEx(m_process.get(), nullptr, 64 + size, MEM_COMMIT | MEM_RESERVE,
                               PAGE_EXECUTE_READWRITE);
  if (stage == nullptr)
    throw std::runtime_error("cannot make room in the program's memory");
  const auto base = reinterpret_cast<std::uintptr_t>(stage);
  std::vector<std::uint8_t> code;
  const auto put = [&](std::initializer_list<int> list) {
    for (int b : list)
      code.push_back(static_cast<std::uint8_t>(b));
  };
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      code.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put({0x56, 0x57});  // push esi; push edi
  put({0x68});        // push size
  put32(size);
  put({0x6A, 0x00});  // push GMEM_FIXED
  put({0xB8});        // mov eax, GlobalAlloc
  put32(static_cast<std::uint32_t>(global_alloc));
  put({0xFF, 0xD0});  // call eax
  put({0x85, 0xC0});  // test eax,eax
  put({0x74, 0x0E});  // jz +14, past the copy
  put({0x89, 0xC7});  // mov edi,eax
  put({0xBE});        // mov esi, data
  put32(static_cast<std::uint32_t>(base + 64));
  put({0xB9});  // mov ecx, size
  put32(size);
  put({0xF3, 0xA4});        // rep movsb
  put({0x5F, 0x5E});        // pop edi; pop esi
  // ret 4 drops the thread routine's single argument, and eax (the block, or 0 when GlobalAlloc
  // failed) becomes the thread's exit code.
  put({0xC2, 0x04, 0x00});  // ret 4
  write(base, code.data(), code.size());
  write(base + 64, bytes.data(), bytes.size());
  HANDLE thread =
      CreateRemoteThread(m_process.get(), nullptr, 0,
                         reinterpret_cast<LPTHREAD_START_ROUTINE>(base), nullptr, 0, nullptr);
  if (thread == nullptr)
    throw std::runtime_error("cannot run code in the program");
  const UniqueHandle owner(thread);
  // The exit code is read after a wait of at most 10 s, and it is the block's address as a 32-bit
  // DWORD; only the staging memory is freed afterwards.
  WaitForSingleObject(thread, 10000);
  DWORD block = 0;
  GetExitCodeThread(thread, &block);
  VirtualFreeEx(m_process.get(), stage, 0, MEM_RELEASE);
  return block;
}

}  // namespace windrive
