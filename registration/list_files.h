#pragma once
// The two list files in "C:\KOV0": the slot log (XXX3.DEZ) and the backup
// list (XXX4.DEZ), one slot number a line. The backup list names every slot
// registered since the last complete backup replay.
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/program_state.h"
#include "sys/files.h"

inline constexpr int lists_after_register = 10;
inline constexpr int lists_replay = 11;

// The slot log is read up to this many entries.
inline constexpr int slot_log_limit = 290;

// Mode lists_after_register notes SlotNumber in the list files; mode
// lists_replay copies every slot of the backup list to its backup and then
// removes both lists. Sets SlotNumber to 0.
void UpdateLists(ProgramState& state, Notices& notices, int mode);

// A list line: the number right-aligned in 10 columns, a blank, CR LF.
std::string ListLine(int slot);

// The entries of a list file: words of at most 10 bytes (a longer word is
// read as several), each taken as the number it starts with (0 for none).
// Reads at most `limit` entries.
std::vector<int> ReadListEntries(sys::File& file, std::size_t limit);
