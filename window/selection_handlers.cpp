// The handlers of the selection groups: the first two groups keep one tick
// each while the operator clicks; a day the schedule cannot offer takes its
// tick back.
#include "core/check_boxes.h"
#include "registration/selection.h"
#include "sys/guard.h"
#include "window/ck2_window.h"
#include "window/control_ids.h"
#include "window/window_notices.h"

// Goes through the control id, so it relies on the box numbering that the static_asserts in
// control_ids pin down: day boxes are offset from the first day id, and any id from the first name
// box upward indexes TopBoxes.
ui::TCheckBox* TCK2Window::CheckBox(int box) const {
  const int id = ids::check_box_id(box);
  if (id == ids::morning_box)
    return MorningBox;
  if (id == ids::afternoon_box)
    return AfternoonBox;
  if (id < ids::first_name_box)
    return DayBoxes[id - ids::day_boxes[0]];
  return TopBoxes[id - ids::first_name_box];
}

// Mode 1 copies the tick into CheckState whether it is on or off. Mode 0 touches only ticked
// boxes, unticking them and zeroing their entry. Any other mode does nothing. A failure reports
// the box number.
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
      [&] {
        WindowNotices notices(*this);
        NumberedErrorBox(notices, box);
      });
}

void TCK2Window::CalledSet() {
  sys::guarded(
      [&] {
        // Boxes are numbered from 1, so the loop runs 1 to count inclusive.
        for (int box = 1; box <= check_box::count; ++box)
          SyncCheckBox(box, 1);
      },
      [&] { WindowNotices(*this).Box("CALLEDSET", "ERROR"); });
}

void TCK2Window::ExclusiveDay(int box) {
  sys::guarded(
      [&] {
        // Every other day loses both its tick and its CheckState entry, so the control and the
        // state stay in step.
        for (int day = check_box::first_day; day <= check_box::last_day; ++day) {
          if (day != box && CheckBox(day)->GetCheck() == 1) {
            CheckBox(day)->Uncheck();
            State().CheckState[day] = 0;
          }
        }
      },
      [&] { WindowNotices(*this).Box("455", "CATCH"); });
}

// ClearCheckState runs after the mode-0 pass, so entries for boxes that were not ticked are zeroed
// as well.
void TCK2Window::ResetEntry() {
  ProgramState& state = State();
  sys::guarded(
      [&] {
        for (int box = 1; box <= check_box::count; ++box)
          SyncCheckBox(box, 0);
        ClearCheckState(state);
        state.NumberText.clear();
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
      [&] { WindowNotices(*this).Box("RESET", "ERROR"); });
}

// State is written only when the afternoon tick is taken away; otherwise CheckState waits for
// CalledSet at Register.
void TCK2Window::CmMorning() {
  if (AfternoonBox->GetCheck() == 1) {
    AfternoonBox->Uncheck();
    State().CheckState[check_box::morning] = 1;
    State().CheckState[check_box::afternoon] = 0;
  }
  UpdateWindow();
}

void TCK2Window::CmAfternoon() {
  if (MorningBox->GetCheck() == 1) {
    MorningBox->Uncheck();
    State().CheckState[check_box::afternoon] = 1;
    State().CheckState[check_box::morning] = 0;
  }
  UpdateWindow();
}

// Unlike days 2 and 3, day 1 has no blocked flag and calls ExclusiveDay only when it has just been
// ticked.
void TCK2Window::CmDay1() {
  if (CheckBox(check_box::first_day)->GetCheck() == 1)
    ExclusiveDay(check_box::first_day);
}

void TCK2Window::CmDay2() {
  constexpr int box = check_box::first_day + 1;
  // A blocked day's tick is taken back before ExclusiveDay runs, and ExclusiveDay then runs
  // whether or not the tick stayed.
  if (State().Day2Blocked == 1 && CheckBox(box)->GetCheck() == 1) {
    CheckBox(box)->Uncheck();
    State().CheckState[box] = 0;
  }
  ExclusiveDay(box);
  UpdateWindow();
}

void TCK2Window::CmDay3() {
  constexpr int box = check_box::last_day;
  if (State().Day3Blocked == 1 && CheckBox(box)->GetCheck() == 1) {
    CheckBox(box)->Uncheck();
    State().CheckState[box] = 0;
  }
  ExclusiveDay(box);
  UpdateWindow();
}
