/*
 * Judges and reads the ticks collected in CheckState: CheckSelection sums each group over its
 * range of box indices, TopChoiceOf turns the ticked name box into its number, and ClearCheckState
 * wipes them all.
 */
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
  if (TicksIn(state, check_box::morning, check_box::afternoon) != 1)
    return selection_invalid;
  if (TicksIn(state, check_box::first_day, check_box::last_day) != 1)
    return selection_invalid;
  if (TicksIn(state, check_box::first_name, check_box::last_name) != 1)
    return selection_invalid;
  return selection_valid;
}

int TopChoiceOf(const ProgramState& state) {
  int choice = 0;
  for (int k = check_box::first_name; k <= check_box::last_name; ++k) {
    // When several name boxes are ticked, the highest-numbered one decides the choice.
    if (state.CheckState[k] == 1)
      choice = k - check_box::first_name + 1;
  }
  return choice;
}

void ClearCheckState(ProgramState& state) {
  state.CheckState.fill(0);
}
