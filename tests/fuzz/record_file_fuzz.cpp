// A slot file of any bytes: its records read as lines and copied in the
// backup format, then the record writer counts them and appends an entry,
// and copies the slot file to its backup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/program_state.h"
#include "registration/record_file.h"
#include "registration/record_lines.h"
#include "sys/files.h"
#include "tests/fuzz/fuzz_drive.h"

namespace {

constexpr int slot = 5;
const char* const slot_file = "C:\\KOV\\5.txt";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshDrive fresh;
  fresh.drive().make_directories("C:\\KOV");
  fresh.drive().make_directories("C:\\KOV2");
  fresh.drive().write_file(slot_file, fuzz::Bytes(data, size));

  if (auto file = sys::File::open(slot_file, "rt")) {
    RecordReader reader(*file);
    while (auto record = reader.Next()) {
      const std::string line = BackupLine(*record);
      if (line.size() < 3 || line.compare(line.size() - 3, 3, " \r\n") != 0)
        abort();
    }
    reader.NeedsLineEnd();
  }

  ProgramState state;
  state.EditOption = ProgramState::edit_option_on;
  state.TopList = {"", "A", "B"};
  state.CurrentSlot = state.SlotNumber = slot;
  // Assigned from a string rather than a literal: GCC 12 at -O3 reports a
  // false overlap (-Wrestrict) inside std::string for the literal.
  state.NumberText = std::string("7");
  state.EntryText = "abc";
  state.TextLength = 3;
  state.TopChoice = 1;
  fuzz::CountedNotices notices;
  try {
    WriteRecord(state, notices, record_mode_register);
    if (state.EntryPosition < 0 || state.EntryPosition >= record_limit)
      abort();
    state.RecordCount = 0;
    WriteRecord(state, notices, record_mode_backup, slot);
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
