/*
 * Appends an entry's record to its slot file, or copies a slot file to its backup, as
 * WriteRecord's mode chooses. Before appending, the file's records are counted with RecordReader.
 * The count refuses a full slot and shows whether the last line lacks its line end. A backup copy
 * is written to a .tmp file first, and sys::replace then puts it in the backup's place.
 */
#include "registration/record_file.h"

#include "core/lookup.h"
#include "registration/record_lines.h"
#include "registration/slot.h"
#include "sys/files.h"

namespace {

// Runs after a written record, a failed write and a full slot alike, so the form is emptied in
// every case.
void ClearEntry(ProgramState& state) {
  state.NumberText.clear();
  state.TextLength = 0;
  state.TopChoice = 0;
  state.EntryText.clear();
}

bool AppendRecord(ProgramState& state, Notices& notices) {
  const std::string& path = SlotPaths[state.CurrentSlot];

  // The count is of this slot's file alone, whatever a replay counted before.
  state.RecordCount = 0;
  bool needs_line_end = false;
  {
    // The file is opened once to count its records and is closed at the end of this block, before
    // it is reopened to append.
    auto file = sys::File::open(path, "a+t");
    if (!file) {
      notices.Box("BK0 ERROR", "ERROR");
      notices.Stop();
    }
    RecordReader reader(*file);
    // Counting stops at record_limit, and reaching the limit means the slot is full.
    while (state.RecordCount < record_limit && reader.Skip())
      ++state.RecordCount;
    // When the last line has no line end, the record is prefixed with CR LF so it starts on a line
    // of its own.
    needs_line_end = reader.NeedsLineEnd();
  }
  if (state.RecordCount >= record_limit) {
    // The slot is full: the entry is refused and nothing is written.
    state.RecordCount = 0;
    state.EntryPosition = 0;
    notices.Box("バックアップできません", "EEOR");
    ClearEntry(state);
    return false;
  }
  // This is the number of records before the new one, counted from zero. With three records it is
  // 3, which FileEntry shows as 4.
  state.EntryPosition = state.RecordCount;

  // The text goes in only if it is non-empty and the edit option is on; otherwise the record gets
  // "----".
  const bool with_text = state.TextLength != 0 && state.EditOption == ProgramState::edit_option_on;
  std::string record = needs_line_end ? "\r\n" : "";
  record += FormatRecord(state.NumberText, state.TopList[state.TopChoice],
                         with_text ? state.EntryText : "----");
  bool written = false;
  if (auto file = sys::File::open(path, "a+t"))
    written = file->write(record) && file->flush() && file->close();
  if (!written)
    notices.Box("記録ERRR ", "FILE");
  ClearEntry(state);
  return written;
}

// Where a backup is written before it takes the place of the old one.
std::string TemporaryBackupPath(int slot) {
  // The last four characters of the backup path are replaced with ".tmp".
  const std::string& backup = BackupSlotPaths[slot];
  return backup.substr(0, backup.size() - 4) + ".tmp";
}

bool CopyToBackup(ProgramState& state, Notices& notices, int slot) {
  // CurrentSlot follows the slot being copied.
  state.CurrentSlot = slot;
  const std::string& path = SlotPaths[slot];
  // An archived slot keeps the last copy of its records.
  if (!FileExists(path))
    return true;

  auto in = sys::File::open(path, "rt");
  if (!in) {
    notices.Box("BK0 ERROR", "ERROR");
    return false;
  }
  std::string copy;
  RecordReader reader(*in);
  while (auto record = reader.Next()) {
    // RecordCount is not reset here, so in a replay it adds up across slots. AppendRecord zeroes
    // it before it counts.
    ++state.RecordCount;
    copy += BackupLine(*record);
  }
  in->close();

  const std::string temporary = TemporaryBackupPath(slot);
  bool created = false;
  bool copied = false;
  if (auto out = sys::File::open(temporary, "wt")) {
    created = true;
    copied = out->write(copy) && out->flush() && out->close();
  }
  // The backup is replaced only after the temporary file was written, flushed and closed, so the
  // old backup stays whole until then.
  copied = copied && sys::replace(temporary, BackupSlotPaths[slot]) == sys::Failure::none;
  if (!copied) {
    // The temporary file is removed only if this call created it.
    if (created)
      sys::remove(temporary);
    notices.Box("BKF ERR ", "EEOR");
  }
  state.EntryText.clear();
  return copied;
}

}  // namespace

// In record_mode_backup the given slot is copied to its backup. Any other mode appends to
// CurrentSlot's file and ignores slot.
bool WriteRecord(ProgramState& state, Notices& notices, int mode, int slot) {
  if (mode == record_mode_backup)
    return CopyToBackup(state, notices, slot);
  return AppendRecord(state, notices);
}
