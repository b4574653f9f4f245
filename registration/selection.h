#pragma once
// The three groups of check boxes: half-day (boxes 1 and 2), day (3 to 5) and
// name (6 to 17). Box k's tick is collected into CheckState[k].
#include "app/program_state.h"

inline constexpr int box_count = 17;
inline constexpr int first_name_box = 6;
inline constexpr int selection_valid = 3;
inline constexpr int selection_invalid = 99;

// selection_valid when each group holds exactly one tick, selection_invalid
// otherwise.
int CheckSelection(const ProgramState& state);

// The number (1 to 12) of the ticked name box; 0 when none is ticked.
int TopChoiceOf(const ProgramState& state);

// Sets every entry of CheckState to 0.
void ClearCheckState(ProgramState& state);
