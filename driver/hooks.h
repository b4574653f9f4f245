#pragma once
// Thunks written into the program's process. The program's imports of a
// few functions are pointed at small pieces of machine code (32-bit x86) in
// a block of memory that the driver shares with the process:
// - recording thunks write a record of each call into the block, which the
//   driver reads, and go on to the real function;
// - fault thunks count the calls that make one file operation or one
//   creation of the desktop, and make the call that a `fail` line names fail
//   as Windows would fail it, or end the process there (`crash`);
// - attribute thunks give the program the attributes that Windows would
//   keep where Wine does not (the archive bit of a file, the read-only and
//   archive bits of a directory);
// - GetLocalTime can be answered with a fixed date, and GetMessageW only
//   counts its calls.
// Nothing of this is in VELKORIN.exe.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenario/faults.h"
#include "scenario/target.h"

namespace windrive {

enum class Call : std::uint32_t {
  none,
  begin_paint,     // a[0] window
  end_paint,       // a[0] window
  set_bk_mode,     // a[0] dc, a[1] mode
  set_text_color,  // a[0] dc, a[1] colour
  select_object,   // a[0] dc, a[1] object
  text_out,        // a[0] dc, a[1] x, a[2] y; the text
  create_font,     // a[0] the font made, a[1] lfHeight, a[2] lfWidth
  message_box,     // a[0] owner, a[1] flags; the text
  dialog_box,      // a[0] resource, a[1] owner
};

struct Record {
  Call call = Call::none;
  std::uint32_t a[5] = {};
  std::uint32_t text_length = 0;  // UTF-16 units
  std::uint32_t text_offset = 0;  // in units, into the text pool
};
static_assert(sizeof(Record) == 32);

// One `fail` as the thunks see it: the `at`th call of its operation in the
// run fails with `error` (and `c_error` for the C library), or ends the
// process when `error` is 0.
struct FaultSlot {
  std::uint32_t op = 0;  // scenario::FaultOp + 1; 0: a free slot
  std::uint32_t at = 0;
  std::uint32_t error = 0;
  std::uint32_t c_error = 0;
};
static_assert(sizeof(FaultSlot) == 16);

// An entry whose attributes Windows would report otherwise than Wine does:
// the read-only, hidden, system and archive bits it has, by full path,
// upper-case.
struct AttributeSlot {
  std::uint32_t attributes = 0;
  wchar_t path[262] = {};
};
static_assert(sizeof(AttributeSlot) == 528);

// The exit status of a process that a `crash` fault ended.
constexpr std::uint32_t kCrashStatus = 0xDEAD0C4A;

// Layout of the block in the program's process.
struct BlockLayout {
  static constexpr std::uint32_t record_count = 0x0;         // uint32
  static constexpr std::uint32_t text_used = 0x4;            // uint32, units
  static constexpr std::uint32_t message_calls = 0x8;        // uint32
  static constexpr std::uint32_t crashed = 0xC;              // uint32: a crash fault ended the run
  static constexpr std::uint32_t painting = 0x10;            // uint32: BeginPaint without EndPaint
  static constexpr std::uint32_t errno_function = 0x14;      // the C library's _errno
  static constexpr std::uint32_t terminate_function = 0x18;  // TerminateProcess
  static constexpr std::uint32_t op_calls = 0x40;            // uint32 by scenario::FaultOp
  static constexpr std::uint32_t max_ops = 16;
  static constexpr std::uint32_t real_functions = 0x80;
  static constexpr std::uint32_t max_hooks = 64;
  static constexpr std::uint32_t marked_streams = 0x180;  // FILE* written since flushed
  static constexpr std::uint32_t max_streams = 16;
  static constexpr std::uint32_t faults = 0x200;
  static constexpr std::uint32_t max_faults = 64;
  static constexpr std::uint32_t attributes = 0x800;
  static constexpr std::uint32_t max_attributes = 32;
  static constexpr std::uint32_t code = 0x5000;
  static constexpr std::uint32_t max_code = 0xB000;
  static constexpr std::uint32_t records = 0x10000;
  static constexpr std::uint32_t max_records = 0x10000;
  static constexpr std::uint32_t text_pool = records + max_records * sizeof(Record);
  static constexpr std::uint32_t max_text = 0x80000;  // units
  static constexpr std::uint32_t size = text_pool + max_text * 2;
};
static_assert(BlockLayout::real_functions + 4 * BlockLayout::max_hooks <=
              BlockLayout::marked_streams);
static_assert(BlockLayout::faults + sizeof(FaultSlot) * BlockLayout::max_faults <=
              BlockLayout::attributes);
static_assert(BlockLayout::attributes + sizeof(AttributeSlot) * BlockLayout::max_attributes <=
              BlockLayout::code);

// One import to point elsewhere, by DLL and function name.
struct Hook {
  const char* dll;
  const char* function;
};

// The code for the block at `base`: `code` is written at base +
// BlockLayout::code, and `entries[i]` is where hook i's thunk starts (0 when
// that import is left alone). `reals[i]` must be stored at
// base + real_functions + 4 * i before the thunks run.
struct Thunks {
  std::vector<std::uint8_t> code;
  std::vector<std::uint32_t> entries;
};

// The hooks, in the order of Thunks::entries.
const std::vector<Hook>& hooks();

Thunks make_thunks(std::uint32_t base, const std::optional<scenario::Date>& today);

// What the thunks set when a call fails for this reason: the Windows error
// and the C library's errno.
FaultSlot fault_slot(scenario::FaultKind kind, std::uint32_t at);

}  // namespace windrive
