#pragma once
// The month-end archiving switch in "C:\KOV0\MIRMONTH.txt".
#include "core/notices.h"
#include "core/program_state.h"

// Reads the switch into MonthArchive: on when the file's first word is 1;
// off when it is 0 or there is no file, without a word. Anything else, and
// a file that cannot be read, is told to the operator, and archiving stays
// off.
void ReadMonthOption(ProgramState& state, Notices& notices);

// What the operator is told of a switch file that holds neither 0 nor 1.
void RefuseMonthOption(Notices& notices);
