#pragma once
// The running VELKORIN.exe, started by the driver: suspended at first, held
// at its entry point once the loader has resolved its imports, then its
// imports of painting, box, date, file and creation functions are pointed at
// the thunks of hooks.h and it is let go. The thunks' block is memory shared
// with the driver, so what it holds can still be read once the process has
// ended.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/hooks.h"
#include "driver/native.h"
#include "scenario/target.h"

namespace windrive {

struct RemoteImage;

// What the thunks are given before the program's first instruction.
struct Arming {
  std::optional<scenario::Date> today;
  std::vector<FaultSlot> faults;
  std::vector<AttributeSlot> attributes;
};

class Program {
 public:
  // Throws std::runtime_error when the program cannot be started.
  Program(const std::wstring& exe, const std::wstring& working_directory,
          const std::wstring& desktop, const Arming& arming);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HANDLE process() const { return m_process.get(); }
  DWORD thread_id() const { return m_thread_id; }
  // Where the recording thunks keep their block (BlockLayout) in the program.
  std::uintptr_t block() const { return m_block; }
  // The exit status once the process has ended.
  std::optional<DWORD> exit_status() const;
  void terminate();

  // How often the program's message loop has asked for a message; nothing
  // once the process is gone. Records and texts are empty then.
  std::optional<std::uint32_t> message_calls() const;
  // The records written since the last call.
  std::vector<Record> new_records();
  std::wstring text_of(const Record& record) const;

  // How many calls of this operation the program made in this run.
  std::uint32_t op_calls(scenario::FaultOp op) const;
  // Puts a fault into slot `index` of the block (in the order they were set).
  void set_fault(std::size_t index, const FaultSlot& fault);
  // A crash fault ended the process.
  bool crashed() const;

  // A block of the program's memory made by its own GlobalAlloc (fixed),
  // holding these bytes; for a drop, which the program frees.
  std::uintptr_t global_copy(const std::vector<std::uint8_t>& bytes);

 private:
  bool try_read(std::uintptr_t address, void* into, std::size_t size) const;
  void read(std::uintptr_t address, void* into, std::size_t size) const;
  void write(std::uintptr_t address, const void* from, std::size_t size);
  void hold_at_entry(std::uintptr_t entry);
  void make_block();
  void install_hooks(const RemoteImage& image, const Arming& arming);
  std::uint32_t block_word(std::uint32_t offset) const;
  void set_block_word(std::uint32_t offset, std::uint32_t value);

  UniqueHandle m_process;
  UniqueHandle m_thread;
  DWORD m_thread_id = 0;
  struct ViewCloser {
    void operator()(void* view) const noexcept { UnmapViewOfFile(view); }
  };
  UniqueHandle m_section;
  std::unique_ptr<void, ViewCloser> m_view;  // the block, as the driver sees it
  std::uintptr_t m_block = 0;                // and where the program has it
  std::uint32_t m_records_read = 0;
};

}  // namespace windrive
