#include "registration/selection.h"

namespace {

int TicksIn(const ProgramState& state, int first, int last) {
  int sum = 0;
  for (int k = first; k <= last; ++k)
    sum += state.CheckState[k];
  return sum;
}

}  // namespace

int CheckSelection(const ProgramState& state) {
  // The groups are looked at in order; the first that fails ends the check.
  if (TicksIn(state, 1, 2) != 1)
    return selection_invalid;
  if (TicksIn(state, 3, 5) != 1)
    return selection_invalid;
  if (TicksIn(state, first_name_box, box_count) != 1)
    return selection_invalid;
  return selection_valid;
}

int TopChoiceOf(const ProgramState& state) {
  int choice = 0;
  for (int k = first_name_box; k <= box_count; ++k) {
    if (state.CheckState[k] == 1)
      choice = k - first_name_box + 1;
  }
  return choice;
}

void ClearCheckState(ProgramState& state) {
  state.CheckState.fill(0);
}
