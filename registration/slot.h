#pragma once
// Slots: one half-day of one day of the month. Slot 1 to 32 is the morning of
// day 1 to 32, slot 33 to 64 the afternoon (day + 32), 0 is none. Each slot
// has its file in "c:\KOV" and its backup in "c:\KOV2".
#include <array>
#include <string>

#include "core/notices.h"
#include "core/program_state.h"

inline constexpr int slot_count = 64;
inline constexpr int afternoon_offset = 32;

using SlotPathTable = std::array<std::string, slot_count + 1>;

// "c:\KOV\1.txt" … "c:\KOV\32.txt", "c:\KOV\1p.txt" … "c:\KOV\32p.txt";
// slot 0 is the file "111" in the working directory.
extern const SlotPathTable SlotPaths;
extern const SlotPathTable BackupSlotPaths;

// The slot of the ticked half-day and day: the scheduled day at today's
// place plus 0, 1 or 2, and 32 more in the afternoon. Sets CurrentSlot and
// SlotNumber. Without today in the schedule the program stops.
void ComputeSlot(ProgramState& state, Notices& notices);
