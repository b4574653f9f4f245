#pragma once
// The exit password in "C:\KOV0\MIRPASW.txt".
#include "core/notices.h"
#include "core/program_state.h"

// Reads the exit password into ExitPassword and sets the lock state; a
// password the operator could never type ends the program.
void ReadExitPassword(ProgramState& state, Notices& notices);
