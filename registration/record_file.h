#pragma once
// The record writer: appends a registration to its slot file, and copies a
// slot file to its backup.
#include "core/notices.h"
#include "core/program_state.h"

inline constexpr int record_mode_register = 0;
inline constexpr int record_mode_backup = 22;

// A slot file holding this many records takes no more.
inline constexpr int record_limit = 151;

// Mode record_mode_register: counts the records of the slot file of
// CurrentSlot into EntryPosition and appends NumberText, the chosen name and
// the text. True only when the record is written and flushed to the disk.
//
// Mode record_mode_backup: copies the slot file of `slot` to its backup slot
// file, which is replaced only when the copy is complete and on the disk.
// True when the backup is up to date (a slot without a file has nothing to
// copy).
bool WriteRecord(ProgramState& state, Notices& notices, int mode, int slot = 0);
