#pragma once
// Month-end archiving: slot files are named by the day of the month alone,
// so before a registration is appended, a slot file that holds the
// registrations of an earlier date goes with its backup to the archive
// folder of that date's month, and the new date counts from 1.
#include "core/notices.h"
#include "core/program_state.h"

// For the slot of the registration under way (CurrentSlot), before its
// record is written. The registration is for the first date on or after
// today whose day of the month is the slot's day.
void ArchiveEarlierDate(ProgramState& state, Notices& notices);
