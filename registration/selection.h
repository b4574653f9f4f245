#pragma once
// The three groups of check boxes: half-day, day and name. Box k's tick is
// collected into CheckState[k].
#include "core/check_boxes.h"
#include "core/program_state.h"

inline constexpr int selection_valid = 3;
inline constexpr int selection_invalid = 99;

// selection_valid when each group holds exactly one tick, selection_invalid
// otherwise.
int CheckSelection(const ProgramState& state);

// The number (1 to 12) of the ticked name box; 0 when none is ticked.
int TopChoiceOf(const ProgramState& state);

// Sets every entry of CheckState to 0.
void ClearCheckState(ProgramState& state);
