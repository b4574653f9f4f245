#include "driver/hooks.h"

#include "driver/emitter.h"
#include "driver/fault_thunks.h"

namespace windrive {
namespace {

// Where a recorded field comes from.
struct Field {
  enum class From { nothing, argument, result, pointed } from = From::nothing;
  int argument = 0;  // index of the argument
  int offset = 0;    // From::pointed: the 32-bit value at this offset
};

constexpr Field arg(int index) {
  return Field{Field::From::argument, index, 0};
}
constexpr Field result() {
  return Field{Field::From::result, 0, 0};
}
constexpr Field pointed(int index, int offset) {
  return Field{Field::From::pointed, index, offset};
}

struct Recorder {
  Call call;
  int arguments;  // 32-bit arguments of the stdcall function
  bool after;     // record after the real call (for its result)
  Field fields[5];
  int text = -1;        // argument with a UTF-16 string, or -1
  int text_count = -1;  // argument with its length in units, or -1: the string ends in a NUL
  int painting = 0;     // added to the block's count of paints in progress
};

enum class Kind { record, count_calls, date, fault, attributes };

struct HookEntry {
  Hook hook;
  Kind kind;
  Recorder recorder;
  FaultCall fault;         // checked first, for Kind::record and Kind::fault
  int data_argument = -1;  // Kind::attributes: the WIN32_FIND_DATAW, or -1 for the result
};

using scenario::FaultOp;
using Streams = FaultCall::Streams;

constexpr FaultCall api(FaultOp op, int arguments, std::uint32_t failure = 0) {
  FaultCall call;
  call.op = static_cast<int>(op);
  call.arguments = arguments;
  call.failure = failure;
  return call;
}

constexpr FaultCall c_library(FaultOp op, std::uint32_t failure, int stream, Streams streams) {
  FaultCall call;
  call.op = static_cast<int>(op);
  call.c_library = true;
  call.failure = failure;
  call.stream = stream;
  call.streams = streams;
  call.closes = streams == Streams::only_marked;
  return call;
}

constexpr FaultCall painting(FaultCall call) {
  call.only_painting = true;
  return call;
}

constexpr std::uint32_t kFailed = 0xFFFFFFFF;  // EOF, or -1 from DialogBoxParamW

// One operation of the program's files (ports/win32/win32_files.cpp) or of
// its windowing layer is one call of these imports; a flush is fflush (its
// _commit follows only when fflush succeeds), or an fclose of a stream that
// was written since its last flush.
// clang-format off
const HookEntry hook_table[] = {
    {{"user32.dll", "BeginPaint"}, Kind::record, {Call::begin_paint, 2, false, {arg(0)}, -1, -1, 1}, {}},
    {{"user32.dll", "EndPaint"}, Kind::record, {Call::end_paint, 2, false, {arg(0)}, -1, -1, -1}, {}},
    {{"gdi32.dll", "SetBkMode"}, Kind::record, {Call::set_bk_mode, 2, false, {arg(0), arg(1)}}, {}},
    {{"gdi32.dll", "SetTextColor"}, Kind::record,
     {Call::set_text_color, 2, false, {arg(0), arg(1)}}, {}},
    {{"gdi32.dll", "SelectObject"}, Kind::record,
     {Call::select_object, 2, false, {arg(0), arg(1)}}, {}},
    {{"gdi32.dll", "TextOutW"}, Kind::record,
     {Call::text_out, 5, false, {arg(0), arg(1), arg(2)}, 3, 4}, {}},
    {{"gdi32.dll", "CreateFontIndirectW"}, Kind::record,
     {Call::create_font, 1, true, {result(), pointed(0, 0), pointed(0, 4)}},
     painting(api(FaultOp::font, 1))},
    {{"user32.dll", "MessageBoxW"}, Kind::record,
     {Call::message_box, 4, false, {arg(0), arg(3)}, 1, -1}, {}},
    {{"user32.dll", "DialogBoxParamW"}, Kind::record,
     {Call::dialog_box, 5, false, {arg(1), arg(2)}}, api(FaultOp::dialog, 5, kFailed)},
    {{"user32.dll", "GetMessageW"}, Kind::count_calls, {}, {}},
    {{"kernel32.dll", "GetLocalTime"}, Kind::date, {}, {}},
    {{"msvcrt.dll", "_wfopen"}, Kind::fault, {}, c_library(FaultOp::open, 0, -1, Streams::none)},
    {{"msvcrt.dll", "fwrite"}, Kind::fault, {}, c_library(FaultOp::write, 0, 3, Streams::mark)},
    {{"msvcrt.dll", "fflush"}, Kind::fault, {},
     c_library(FaultOp::flush, kFailed, 0, Streams::unmark)},
    {{"msvcrt.dll", "fclose"}, Kind::fault, {},
     c_library(FaultOp::flush, kFailed, 0, Streams::only_marked)},
    {{"kernel32.dll", "MoveFileW"}, Kind::fault, {}, api(FaultOp::rename, 2)},
    {{"kernel32.dll", "MoveFileExW"}, Kind::fault, {}, api(FaultOp::replace, 3)},
    {{"kernel32.dll", "DeleteFileW"}, Kind::fault, {}, api(FaultOp::remove, 1)},
    {{"kernel32.dll", "CreateDirectoryW"}, Kind::fault, {}, api(FaultOp::mkdir, 2)},
    {{"kernel32.dll", "RemoveDirectoryW"}, Kind::fault, {}, api(FaultOp::rmdir, 1)},
    {{"user32.dll", "CreateWindowExW"}, Kind::fault, {}, api(FaultOp::create, 12)},
    {{"user32.dll", "LoadMenuW"}, Kind::fault, {}, api(FaultOp::menu, 2)},
    {{"gdi32.dll", "CreateSolidBrush"}, Kind::fault, {}, api(FaultOp::brush, 1)},
    {{"kernel32.dll", "FindResourceW"}, Kind::fault, {}, api(FaultOp::resource, 3)},
    {{"kernel32.dll", "GetFileAttributesW"}, Kind::attributes, {}, {}, -1},
    {{"kernel32.dll", "FindFirstFileW"}, Kind::attributes, {}, {}, 1},
};
// clang-format on

void emit_load(Emitter& e, const Field& field) {
  switch (field.from) {
    case Field::From::argument:
      e.bytes({0x8B, 0x44, 0x24, argument_displacement(field.argument)});  // mov eax,[esp+d]
      break;
    case Field::From::result:
      e.bytes({0x8B, 0x44, 0x24, 0x1C});  // mov eax,[esp+28]
      break;
    case Field::From::pointed:
      e.bytes({0x8B, 0x44, 0x24, argument_displacement(field.argument)});
      e.bytes({0x8B, 0x40, field.offset});  // mov eax,[eax+offset]
      break;
    case Field::From::nothing:
      break;
  }
}

// The body that writes one record, between pushad and popad.
void emit_record(Emitter& e, std::uint32_t base, const Recorder& r) {
  constexpr std::uint32_t text_limit = 256;
  e.bytes({0xBB});  // mov ebx, header
  e.dword(base);
  e.bytes({0x8B, 0x3B});  // mov edi,[ebx]
  e.bytes({0x81, 0xFF});  // cmp edi, max
  e.dword(BlockLayout::max_records);
  const std::size_t full = e.jump_forward({0x0F, 0x83});  // jae done
  e.bytes({0xFF, 0x03});                                  // inc dword [ebx]
  e.bytes({0xC1, 0xE7, 0x05});                            // shl edi,5
  e.bytes({0x81, 0xC7});                                  // add edi, records
  e.dword(base + BlockLayout::records);
  e.bytes({0xC7, 0x07});  // mov dword [edi], call
  e.dword(static_cast<std::uint32_t>(r.call));
  for (int slot = 0; slot < 5; ++slot) {
    if (r.fields[slot].from == Field::From::nothing)
      continue;
    emit_load(e, r.fields[slot]);
    e.bytes({0x89, 0x47, 4 + 4 * slot});  // mov [edi+4+4*slot], eax
  }
  std::size_t no_room = 0;
  if (r.text >= 0) {
    e.bytes({0x8B, 0x74, 0x24, argument_displacement(r.text)});  // mov esi,[esp+d]
    if (r.text_count >= 0) {
      e.bytes({0x8B, 0x4C, 0x24, argument_displacement(r.text_count)});  // mov ecx,[esp+d]
    } else {
      // The length up to the NUL, no more than the limit.
      e.bytes({0x31, 0xC9});  // xor ecx,ecx
      e.bytes({0x85, 0xF6});  // test esi,esi
      const std::size_t none = e.jump_short(0x74);
      const std::uint32_t next = e.here();
      e.bytes({0x66, 0x83, 0x3C, 0x4E, 0x00});  // cmp word [esi+ecx*2],0
      const std::size_t ended = e.jump_short(0x74);
      e.bytes({0x41});        // inc ecx
      e.bytes({0x81, 0xF9});  // cmp ecx, limit
      e.dword(text_limit);
      e.short_back(0x72, next);  // jb next
      e.land_short(none);
      e.land_short(ended);
    }
    e.bytes({0x81, 0xF9});  // cmp ecx, limit
    e.dword(text_limit);
    e.bytes({0x76, 0x05});  // jbe +5
    e.bytes({0xB9});        // mov ecx, limit
    e.dword(text_limit);
    e.bytes({0x8B, 0x53, 0x04});  // mov edx,[ebx+4]
    e.bytes({0x8D, 0x04, 0x0A});  // lea eax,[edx+ecx]
    e.bytes({0x3D});              // cmp eax, max
    e.dword(BlockLayout::max_text);
    no_room = e.jump_forward({0x0F, 0x87});  // ja done
    e.bytes({0x89, 0x43, 0x04});             // mov [ebx+4],eax
    e.bytes({0x89, 0x4F, 0x18});             // mov [edi+24],ecx
    e.bytes({0x89, 0x57, 0x1C});             // mov [edi+28],edx
    e.bytes({0x8D, 0x3C, 0x55});             // lea edi,[edx*2+pool]
    e.dword(base + BlockLayout::text_pool);
    e.bytes({0x66, 0xF3, 0xA5});  // rep movsw
  }
  e.land(full);
  if (r.text >= 0)
    e.land(no_room);
}

void emit_recording_thunk(Emitter& e, std::uint32_t base, std::uint32_t real, const Recorder& r) {
  if (r.painting != 0) {
    e.bytes({0xFF, r.painting > 0 ? 0x05 : 0x0D});  // inc / dec dword [painting]
    e.dword(base + BlockLayout::painting);
  }
  if (r.after) {
    for (int i = 0; i < r.arguments; ++i)
      e.bytes({0xFF, 0x74, 0x24, 4 * r.arguments});  // push dword [esp+4n]
    e.bytes({0xFF, 0x15});                           // call [real]
    e.dword(real);
    e.bytes({0x60});  // pushad
    emit_record(e, base, r);
    e.bytes({0x61});                         // popad
    e.bytes({0xC2, 4 * r.arguments, 0x00});  // ret 4n
    return;
  }
  e.bytes({0x60});  // pushad
  emit_record(e, base, r);
  e.bytes({0x61});        // popad
  e.bytes({0xFF, 0x25});  // jmp [real]
  e.dword(real);
}

int day_of_week(const scenario::Date& date) {
  // Zeller's congruence, with 0 for Sunday.
  int y = date.year;
  int m = date.month;
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  const int k = y % 100;
  const int j = y / 100;
  const int h = (date.day + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
  return (h + 6) % 7;
}

void emit_date_thunk(Emitter& e, const scenario::Date& date) {
  const auto pair = [](int low, int high) {
    return static_cast<std::uint32_t>(low & 0xFFFF) | (static_cast<std::uint32_t>(high) << 16);
  };
  e.bytes({0x8B, 0x44, 0x24, 0x04});  // mov eax,[esp+4]
  e.bytes({0xC7, 0x00});              // wYear, wMonth
  e.dword(pair(date.year, date.month));
  e.bytes({0xC7, 0x40, 0x04});  // wDayOfWeek, wDay
  e.dword(pair(day_of_week(date), date.day));
  e.bytes({0xC7, 0x40, 0x08});  // wHour, wMinute: noon
  e.dword(pair(12, 0));
  e.bytes({0xC7, 0x40, 0x0C});  // wSecond, wMilliseconds
  e.dword(0);
  e.bytes({0xC2, 0x04, 0x00});  // ret 4
}

}  // namespace

const std::vector<Hook>& hooks() {
  static const std::vector<Hook> list = [] {
    std::vector<Hook> result;
    for (const HookEntry& entry : hook_table)
      result.push_back(entry.hook);
    return result;
  }();
  return list;
}

Thunks make_thunks(std::uint32_t base, const std::optional<scenario::Date>& today) {
  Emitter e(base + BlockLayout::code);
  Thunks thunks;
  std::uint32_t index = 0;
  for (const HookEntry& entry : hook_table) {
    const std::uint32_t real = base + BlockLayout::real_functions + 4 * index++;
    switch (entry.kind) {
      case Kind::record:
        thunks.entries.push_back(e.here());
        if (entry.fault.op >= 0)
          emit_fault_check(e, base, real, entry.fault);
        emit_recording_thunk(e, base, real, entry.recorder);
        break;
      case Kind::fault:
        thunks.entries.push_back(e.here());
        emit_fault_check(e, base, real, entry.fault);
        e.bytes({0xFF, 0x25});  // jmp [real]
        e.dword(real);
        break;
      case Kind::attributes:
        thunks.entries.push_back(e.here());
        emit_attribute_thunk(e, base, real, entry.data_argument < 0 ? 1 : entry.data_argument + 1,
                             entry.data_argument);
        break;
      case Kind::count_calls:
        thunks.entries.push_back(e.here());
        e.bytes({0xFF, 0x05});  // inc dword [counter]
        e.dword(base + BlockLayout::message_calls);
        e.bytes({0xFF, 0x25});  // jmp [real]
        e.dword(real);
        break;
      case Kind::date:
        if (today) {
          thunks.entries.push_back(e.here());
          emit_date_thunk(e, *today);
        } else {
          thunks.entries.push_back(0);
        }
        break;
    }
  }
  thunks.code = e.take();
  return thunks;
}

FaultSlot fault_slot(scenario::FaultKind kind, std::uint32_t at) {
  using scenario::FaultReason;
  // ERROR_FILE_NOT_FOUND / ENOENT (a directory made where a folder of its
  // path is missing: ERROR_PATH_NOT_FOUND), ERROR_ACCESS_DENIED / EACCES,
  // ERROR_ALREADY_EXISTS / EEXIST, ERROR_GEN_FAILURE / EIO.
  FaultSlot slot{static_cast<std::uint32_t>(kind.op) + 1, at, 0, 0};
  switch (kind.reason) {
    case FaultReason::missing:
      slot.error = kind.op == FaultOp::mkdir ? 3 : 2;
      slot.c_error = 2;
      break;
    case FaultReason::denied:
      slot.error = 5;
      slot.c_error = 13;
      break;
    case FaultReason::exists:
      slot.error = 183;
      slot.c_error = 17;
      break;
    case FaultReason::other:
    case FaultReason::raise:
    case FaultReason::memory:
      slot.error = 31;
      slot.c_error = 5;
      break;
    case FaultReason::crash:
      break;
  }
  return slot;
}

}  // namespace windrive
