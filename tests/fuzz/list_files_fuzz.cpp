// The list files with any bytes: read as entries, then updated after a
// registration (mode 10) and replayed (mode 11). The first byte chooses:
// bit 0, the slot log holds the rest; bit 1, the backup list holds it; bit 2,
// some slots have a slot file; bits 3 to 6, the slot registered (0, 5, ...
// 75: 0 and those above 64 are no slot); bit 7, whether it is the first
// registration of the run.
#include <cstddef>
#include <cstdint>

#include "core/program_state.h"
#include "registration/list_files.h"
#include "sys/files.h"
#include "tests/fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const unsigned choice = data[0];
  const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
  fuzz::FreshDrive fresh;
  sim::Drive& drive = fresh.drive();
  drive.make_directories("C:\\KOV0");
  drive.make_directories("C:\\KOV");
  drive.make_directories("C:\\KOV2");
  if (choice & 1)
    drive.write_file("C:\\KOV0\\XXX3.DEZ", rest);
  if (choice & 2)
    drive.write_file("C:\\KOV0\\XXX4.DEZ", rest);
  if (choice & 4) {
    for (const char* name : {"1.txt", "5.txt", "12.txt", "5p.txt", "32p.txt"})
      drive.write_file(std::string("C:\\KOV\\") + name, "              1   A   ----  \r\n");
  }

  if (choice & 3) {
    if (auto file =
            sys::File::open(choice & 1 ? "C:\\KOV0\\XXX3.DEZ" : "C:\\KOV0\\XXX4.DEZ", "rt")) {
      const std::vector<int> limited = ReadListEntries(*file, slot_log_limit);
      if (limited.size() > slot_log_limit)
        abort();
    }
  }

  ProgramState state;
  fuzz::CountedNotices notices;
  try {
    state.SlotNumber = state.CurrentSlot = static_cast<int>((choice >> 3) & 0x0F) * 5;
    state.ListCallCount = choice & 0x80 ? 0 : 1;
    UpdateLists(state, notices, lists_after_register);
  } catch (const fuzz::Stopped&) {
  }
  try {
    UpdateLists(state, notices, lists_replay);
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
