// The handlers of the selection groups: the first two groups keep one tick
// each while the operator clicks; a day the schedule cannot offer takes its
// tick back.
#include "registration/selection.h"
#include "startup/boxes.h"
#include "sys/guard.h"
#include "window/ck2_window.h"

// 1 and 2 are the half-day boxes, 3 to 5 index DayBoxes, and indices above 5 index TopBoxes
// counted from first_name_box.
ui::TCheckBox* TCK2Window::CheckBox(int box) const {
  if (box == 1)
    return MorningBox;
  if (box == 2)
    return AfternoonBox;
  if (box <= 5)
    return DayBoxes[box - 3];
  return TopBoxes[box - first_name_box];
}

// Mode 1 copies the control's tick into CheckState; mode 0 takes a tick off both the control and
// CheckState; any other mode does nothing. A failure names the box in a numbered error box.
void TCK2Window::SyncCheckBox(int box, int mode) {
  ProgramState& state = State();
  sys::guarded(
      [&] {
        ui::TCheckBox* check_box = CheckBox(box);
        const bool ticked = check_box->GetCheck() == 1;
        if (mode == 1) {
          state.CheckState[box] = ticked ? 1 : 0;
        } else if (mode == 0 && ticked) {
          check_box->Uncheck();
          state.CheckState[box] = 0;
        }
      },
      [&] { NumberedErrorBox(*this, box); });
}

// Runs before a registration is judged, so CheckSelection sees what the controls show rather than
// what the click handlers recorded.
void TCK2Window::CalledSet() {
  sys::guarded(
      [&] {
        for (int box = 1; box <= box_count; ++box)
          SyncCheckBox(box, 1);
      },
      [&] { WindowBox(*this, "CALLEDSET", "ERROR"); });
}

// Leaves `box` as it is and clears every other ticked day box from both the control and
// CheckState.
void TCK2Window::ExclusiveDay(int box) {
  sys::guarded(
      [&] {
        for (int day = 3; day <= 5; ++day) {
          if (day != box && CheckBox(day)->GetCheck() == 1) {
            CheckBox(day)->Uncheck();
            State().CheckState[day] = 0;
          }
        }
      },
      [&] { WindowBox(*this, "455", "CATCH"); });
}

// Unticks every box before clearing the state, then empties both edits; the focus ends in the
// number field.
void TCK2Window::ResetEntry() {
  ProgramState& state = State();
  sys::guarded(
      [&] {
        for (int box = 1; box <= box_count; ++box)
          SyncCheckBox(box, 0);
        ClearCheckState(state);
        state.NumberText.clear();
        state.RecordNumber.clear();
        state.EntryText.clear();
        for (std::string& scratch : KeypadScratch)
          scratch.clear();
        state.TopChoice = 0;
        state.RecordCount = 0;
        state.NumberLength = 0;
        NumberEdit->Clear();
        NumberEdit->SetFocus();
        TextEdit->Clear();
      },
      [&] { WindowBox(*this, "RESET", "ERROR"); });
}

// Clicking morning while afternoon is ticked moves the tick: the afternoon box is cleared and
// CheckState records morning; otherwise CheckState waits for CalledSet.
void TCK2Window::CmMorning() {
  if (AfternoonBox->GetCheck() == 1) {
    AfternoonBox->Uncheck();
    State().CheckState[1] = 1;
    State().CheckState[2] = 0;
  }
  UpdateWindow();
}

void TCK2Window::CmAfternoon() {
  if (MorningBox->GetCheck() == 1) {
    MorningBox->Uncheck();
    State().CheckState[2] = 1;
    State().CheckState[1] = 0;
  }
  UpdateWindow();
}

// Day 1 has no block; the single tick is enforced only when the click left the box ticked.
void TCK2Window::CmDay1() {
  if (CheckBox(3)->GetCheck() == 1)
    ExclusiveDay(3);
}

void TCK2Window::CmDay2() {
  // A blocked day takes its tick straight back; ExclusiveDay runs either way.
  if (State().Day2Blocked == 1 && CheckBox(4)->GetCheck() == 1) {
    CheckBox(4)->Uncheck();
    State().CheckState[4] = 0;
  }
  ExclusiveDay(4);
  UpdateWindow();
}

void TCK2Window::CmDay3() {
  if (State().Day3Blocked == 1 && CheckBox(5)->GetCheck() == 1) {
    CheckBox(5)->Uncheck();
    State().CheckState[5] = 0;
  }
  ExclusiveDay(5);
  UpdateWindow();
}
