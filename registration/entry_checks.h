#pragma once
// Register's checks of an entry, in the order Register makes them: the
// ticks, the number, the text. Each names the first problem it finds.
#include "core/notices.h"
#include "core/program_state.h"

// The text field is read this far.
inline constexpr int text_read_bytes = 24;

// The ticks collected into CheckState: one in each group, or the entry is
// refused and CheckState emptied.
bool CheckTicks(ProgramState& state, Notices& notices);

// NumberText: one to seven digits below 9999999, or the entry is refused
// and the number and the text are forgotten.
bool CheckNumber(ProgramState& state, Notices& notices);

// EntryText: at most 21 bytes, or it is forgotten. The operator is told
// with RefuseLongText once the form is emptied.
bool TextFits(ProgramState& state);
void RefuseLongText(Notices& notices);
