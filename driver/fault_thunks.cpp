#include "driver/fault_thunks.h"

#include "driver/hooks.h"

namespace windrive {
namespace {

// msvcrt's FILE: the next free byte of the buffer, the room left, the
// buffer, and the flags.
constexpr int kFilePointer = 0;
constexpr int kFileCount = 4;
constexpr int kFileBase = 8;
constexpr int kFileFlags = 12;
constexpr int kFileWriting = 0x02;              // _IOWRT
constexpr int kFileUpdating = 0x80;             // _IORW
constexpr std::uint32_t kAttributeBits = 0x27;  // read-only, hidden, system, archive

int low(std::uint32_t value) {
  return static_cast<int>(value & 0xFF);
}

// ebx = the block; edi = the slot of the stream of the argument at `disp` in
// the table of marked streams, or of a free slot (`free_too`); ZF clear
// (jne taken) when there is none. edx = the stream.
void emit_find_stream(Emitter& e, std::uint32_t, int disp, bool free_too) {
  e.bytes({0x8B, 0x54, 0x24, disp});  // mov edx,[esp+disp]
  const auto scan = [&](bool for_free) {
    e.bytes({0x8D, 0xBB});  // lea edi,[ebx+marked]
    e.dword(BlockLayout::marked_streams);
    e.bytes({0xB9});  // mov ecx, max
    e.dword(BlockLayout::max_streams);
    const std::uint32_t loop = e.here();
    if (for_free) {
      e.bytes({0x83, 0x3F, 0x00});  // cmp dword [edi],0
    } else {
      e.bytes({0x39, 0x17});  // cmp [edi],edx
    }
    const std::size_t found = e.jump_short(0x74);  // je found
    e.bytes({0x83, 0xC7, 0x04});                   // add edi,4
    e.bytes({0x49});                               // dec ecx
    e.short_back(0x75, loop);                      // jnz loop
    return found;
  };
  const std::size_t same = scan(false);
  std::size_t free_slot = 0;
  if (free_too)
    free_slot = scan(true);
  e.bytes({0x85, 0xE4});  // test esp,esp: ZF clear, none found
  const std::size_t out = e.jump_short(0xEB);
  e.land_short(same);
  if (free_too)
    e.land_short(free_slot);
  e.bytes({0x39, 0xC0});  // cmp eax,eax: ZF set, found
  e.land_short(out);
}

}  // namespace

void emit_fault_check(Emitter& e, std::uint32_t base, std::uint32_t real, const FaultCall& call) {
  const int stream = argument_displacement(call.stream);
  std::vector<std::size_t> to_pass;
  e.bytes({0x60});  // pushad
  e.bytes({0xBB});  // mov ebx, base
  e.dword(base);
  if (call.only_painting) {
    e.bytes({0x83, 0xBB});  // cmp dword [ebx+painting],0
    e.dword(BlockLayout::painting);
    e.bytes({0x00});
    to_pass.push_back(e.jump_forward({0x0F, 0x84}));  // je pass
  }
  if (call.streams == FaultCall::Streams::unmark ||
      call.streams == FaultCall::Streams::only_marked) {
    emit_find_stream(e, base, stream, false);
    const std::size_t none = e.jump_short(0x75);  // jne none
    e.bytes({0xC7, 0x07});                        // mov dword [edi],0
    e.dword(0);
    const std::size_t counted = e.jump_short(0xEB);
    e.land_short(none);
    if (call.streams == FaultCall::Streams::only_marked)
      to_pass.push_back(e.jump_forward({0xE9}));  // jmp pass
    e.land_short(counted);
  }
  // Counts the call, and looks for a fault due at this count.
  const std::uint32_t calls = BlockLayout::op_calls + 4 * static_cast<std::uint32_t>(call.op);
  e.bytes({0xFF, 0x83});  // inc dword [ebx+calls]
  e.dword(calls);
  e.bytes({0x8B, 0x83});  // mov eax,[ebx+calls]
  e.dword(calls);
  e.bytes({0x8D, 0xB3});  // lea esi,[ebx+faults]
  e.dword(BlockLayout::faults);
  e.bytes({0xB9});  // mov ecx, max
  e.dword(BlockLayout::max_faults);
  const std::uint32_t scan = e.here();
  e.bytes({0x81, 0x3E});  // cmp dword [esi], op+1
  e.dword(static_cast<std::uint32_t>(call.op) + 1);
  const std::size_t other_op = e.jump_short(0x75);
  e.bytes({0x39, 0x46, 0x04});                           // cmp [esi+4],eax
  const std::size_t due = e.jump_forward({0x0F, 0x84});  // je due
  e.land_short(other_op);
  e.bytes({0x83, 0xC6, 0x10});  // add esi,16
  e.bytes({0x49});              // dec ecx
  e.short_back(0x75, scan);

  if (call.streams == FaultCall::Streams::mark) {
    emit_find_stream(e, base, stream, true);
    const std::size_t none = e.jump_short(0x75);
    e.bytes({0x89, 0x17});  // mov [edi],edx
    e.land_short(none);
  }
  for (std::size_t at : to_pass)
    e.land(at);
  e.bytes({0x61});  // popad
  const std::size_t go_on = e.jump_forward({0xE9});

  e.land(due);
  e.bytes({0x89, 0xF7});              // mov edi,esi
  e.bytes({0x83, 0x7F, 0x08, 0x00});  // cmp dword [edi+8],0
  const std::size_t fails = e.jump_forward({0x0F, 0x85});
  // A crash: the process ends here, before the call; what the C library
  // still holds in its buffers is lost.
  e.bytes({0xC7, 0x83});  // mov dword [ebx+crashed],1
  e.dword(BlockLayout::crashed);
  e.dword(1);
  e.bytes({0x68});  // push status
  e.dword(kCrashStatus);
  e.bytes({0x6A, 0xFF});  // push -1: this process
  e.bytes({0xFF, 0x93});  // call [ebx+terminate]
  e.dword(BlockLayout::terminate_function);
  e.land(fails);
  if (call.streams == FaultCall::Streams::unmark ||
      call.streams == FaultCall::Streams::only_marked) {
    // A flush that fails loses what the stream held.
    e.bytes({0x8B, 0x54, 0x24, stream});  // mov edx,[esp+stream]
    e.bytes({0x8B, 0x42, kFileBase});     // mov eax,[edx+base]
    e.bytes({0x89, 0x42, kFilePointer});  // mov [edx+ptr],eax
    e.bytes({0xC7, 0x42, kFileCount});    // mov dword [edx+cnt],0
    e.dword(0);
    e.bytes({0xF6, 0x42, kFileFlags, kFileUpdating});  // test byte [edx+flags],_IORW
    const std::size_t keep = e.jump_short(0x74);
    e.bytes({0x83, 0x62, kFileFlags, low(~static_cast<std::uint32_t>(kFileWriting))});
    e.land_short(keep);
  }
  if (call.closes) {
    e.bytes({0xFF, 0x74, 0x24, stream});  // push dword [esp+stream]
    e.bytes({0xFF, 0x15});                // call [real]
    e.dword(real);
    e.bytes({0x83, 0xC4, 0x04});  // add esp,4
  }
  if (call.c_library) {
    e.bytes({0x8B, 0x83});  // mov eax,[ebx+errno_function]
    e.dword(BlockLayout::errno_function);
    e.bytes({0x85, 0xC0});  // test eax,eax
    const std::size_t no_errno = e.jump_short(0x74);
    e.bytes({0xFF, 0xD0});        // call eax
    e.bytes({0x8B, 0x4F, 0x0C});  // mov ecx,[edi+12]
    e.bytes({0x89, 0x08});        // mov [eax],ecx
    e.land_short(no_errno);
  }
  e.bytes({0x8B, 0x47, 0x08});                    // mov eax,[edi+8]
  e.bytes({0x64, 0xA3, 0x34, 0x00, 0x00, 0x00});  // mov fs:[0x34],eax: SetLastError
  e.bytes({0x61});                                // popad
  e.bytes({0xB8});                                // mov eax, failure
  e.dword(call.failure);
  if (call.c_library) {
    e.bytes({0xC3});  // ret
  } else {
    e.bytes({0xC2, 4 * call.arguments, 0x00});  // ret 4n
  }
  e.land(go_on);
}

void emit_attribute_thunk(Emitter& e, std::uint32_t base, std::uint32_t real, int arguments,
                          int data_argument) {
  for (int i = 0; i < arguments; ++i)
    e.bytes({0xFF, 0x74, 0x24, 4 * arguments});  // push dword [esp+4n]
  e.bytes({0xFF, 0x15});                         // call [real]
  e.dword(real);
  e.bytes({0x60});  // pushad
  e.bytes({0xBB});  // mov ebx, base
  e.dword(base);
  e.bytes({0x83, 0x7C, 0x24, 0x1C, 0xFF});  // cmp dword [esp+28],-1: nothing found
  const std::size_t nothing = e.jump_forward({0x0F, 0x84});
  e.bytes({0x8D, 0xBB});  // lea edi,[ebx+attributes]
  e.dword(BlockLayout::attributes);
  e.bytes({0xB9});  // mov ecx, max
  e.dword(BlockLayout::max_attributes);
  const std::uint32_t entry = e.here();
  e.bytes({0x66, 0x83, 0x7F, 0x04, 0x00});  // cmp word [edi+4],0: the end of the table
  const std::size_t end = e.jump_forward({0x0F, 0x84});
  e.bytes({0x8B, 0x74, 0x24, argument_displacement(0)});  // mov esi,[esp+path]
  e.bytes({0x57});                                        // push edi
  e.bytes({0x83, 0xC7, 0x04});                            // add edi,4
  // The path, upper-cased in ASCII, against the entry's.
  const std::uint32_t compare = e.here();
  e.bytes({0x0F, 0xB7, 0x06});  // movzx eax,word [esi]
  e.bytes({0x8D, 0x50, 0x9F});  // lea edx,[eax-'a']
  e.bytes({0x83, 0xFA, 0x19});  // cmp edx,25
  const std::size_t not_lower = e.jump_short(0x77);
  e.bytes({0x83, 0xE8, 0x20});  // sub eax,0x20
  e.land_short(not_lower);
  e.bytes({0x0F, 0xB7, 0x17});  // movzx edx,word [edi]
  e.bytes({0x39, 0xD0});        // cmp eax,edx
  const std::size_t differs = e.jump_short(0x75);
  e.bytes({0x85, 0xC0});  // test eax,eax
  const std::size_t same = e.jump_short(0x74);
  e.bytes({0x83, 0xC6, 0x02});  // add esi,2
  e.bytes({0x83, 0xC7, 0x02});  // add edi,2
  e.short_back(0xEB, compare);
  e.land_short(differs);
  e.bytes({0x5F});        // pop edi
  e.bytes({0x81, 0xC7});  // add edi, slot size
  e.dword(sizeof(AttributeSlot));
  e.bytes({0x49});                   // dec ecx
  e.jump_back({0x0F, 0x85}, entry);  // jnz entry
  const std::size_t none = e.jump_forward({0xE9});
  e.land_short(same);
  e.bytes({0x5F});        // pop edi
  e.bytes({0x8B, 0x17});  // mov edx,[edi]
  if (data_argument < 0) {
    e.bytes({0x8D, 0x44, 0x24, 0x1C});  // lea eax,[esp+28]: the result
  } else {
    e.bytes({0x8B, 0x44, 0x24, argument_displacement(data_argument)});  // dwFileAttributes
  }
  e.bytes({0x81, 0x20});  // and dword [eax], ~bits
  e.dword(~kAttributeBits);
  e.bytes({0x09, 0x10});  // or [eax],edx
  e.land(nothing);
  e.land(end);
  e.land(none);
  e.bytes({0x61});                       // popad
  e.bytes({0xC2, 4 * arguments, 0x00});  // ret 4n
}

}  // namespace windrive
