#pragma once
// Recording thunks written into the program's process. The program's
// imports of a few functions are pointed at small pieces of machine code
// (32-bit x86) that write a record of each call into a block of memory of
// the program's process, which the driver reads, and then go on to the real
// function. GetLocalTime can instead be answered with a fixed date, and
// GetMessageW only counts its calls. Nothing of this is in VELKORIN.exe.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  message_box,     // a[0] owner, a[1] flags
  dialog_box,      // a[0] resource, a[1] owner
};

struct Record {
  Call call = Call::none;
  std::uint32_t a[5] = {};
  std::uint32_t text_length = 0;  // UTF-16 units
  std::uint32_t text_offset = 0;  // in units, into the text pool
};
static_assert(sizeof(Record) == 32);

// Layout of the block in the program's process.
struct BlockLayout {
  static constexpr std::uint32_t record_count = 0x0;   // uint32
  static constexpr std::uint32_t text_used = 0x4;      // uint32, units
  static constexpr std::uint32_t message_calls = 0x8;  // uint32
  static constexpr std::uint32_t real_functions = 0x40;
  static constexpr std::uint32_t code = 0x100;
  static constexpr std::uint32_t records = 0x4000;
  static constexpr std::uint32_t max_records = 0x10000;
  static constexpr std::uint32_t text_pool = records + max_records * sizeof(Record);
  static constexpr std::uint32_t max_text = 0x80000;  // units
  static constexpr std::uint32_t size = text_pool + max_text * 2;
};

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

}  // namespace windrive
