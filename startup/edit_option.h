#pragma once
// The edit option in "C:\KOV0\MIREOP.txt".
#include "core/notices.h"
#include "core/program_state.h"

// Reads the edit option into EditOption: on (and EntryText emptied) when the
// file holds a number from 1 to 36, off without the file; any other number
// ends the program.
void ReadEditOption(ProgramState& state, Notices& notices);
