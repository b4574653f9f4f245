#pragma once
// The slot dates, "C:\KOV0\XXX5.DEZ": for each slot file, the date whose
// registrations it holds, one line a slot ("5 2026-12-05"). The slot files
// themselves keep their format; other tools of an office read them.
#include <map>
#include <optional>

#include "sys/clock.h"

using SlotDates = std::map<int, sys::Date>;

// The dates the file gives; lines that name no slot or no valid date are
// passed over, and a missing file gives none. Nothing when the file is there
// but cannot be read: it must not be written over then.
std::optional<SlotDates> ReadSlotDates();

// Writes the whole table to a temporary file, flushes it and puts it in the
// place of the old one, so that a crash leaves the old table or the new one.
// True when the new table is in place.
bool WriteSlotDates(const SlotDates& dates);
