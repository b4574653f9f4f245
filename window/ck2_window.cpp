/*
 * Builds the registration window and routes its commands. The constructor classifies the screen,
 * prepares the hint font, reads the top list, creates every control at the place its screen class
 * gives, limits the number and exit-code fields to digits and sets the first background. The
 * screen class is written into the state first because the font heights and every layout lookup
 * are indexed by it. Dispatch tries the command table and falls back to the base window for any
 * command the table does not list.
 */
#include "window/ck2_window.h"

#include "core/entry_number.h"
#include "registration/top_list.h"
#include "startup/exit_code_entry.h"
#include "sys/process.h"
#include "ui/application.h"
#include "ui/dispatch.h"
#include "window/control_ids.h"
#include "window/layout.h"
#include "window/window_notices.h"

namespace {

constexpr desktop::Colour initial_background{190, 190, 243};

using Entry = ui::CommandEntry<TCK2Window>;
// Each entry covers an id range and its handler: the twelve name boxes (109 to 120) share
// CmNameBox, and the digit keys (211 to 220) leave the plain handler null and use CmDigit, which
// receives the command so it can work out which key was pressed.
const Entry commands[] = {
    {ids::register_button, ids::register_button, &TCK2Window::CmRegister},
    {ids::morning_box, ids::morning_box, &TCK2Window::CmMorning},
    {ids::afternoon_box, ids::afternoon_box, &TCK2Window::CmAfternoon},
    {ids::day_boxes[0], ids::day_boxes[0], &TCK2Window::CmDay1},
    {ids::day_boxes[1], ids::day_boxes[1], &TCK2Window::CmDay2},
    {ids::day_boxes[2], ids::day_boxes[2], &TCK2Window::CmDay3},
    {ids::first_name_box, ids::last_name_box, &TCK2Window::CmNameBox},
    {ids::first_digit_button, ids::last_digit_button, nullptr, &TCK2Window::CmDigit},
    {ids::clear_button, ids::clear_button, &TCK2Window::CmClear},
    {ids::close_button, ids::close_button, &TCK2Window::CmClose},
};

}  // namespace

TCK2Window::TCK2Window(ui::TWindow* parent, std::string_view title, ui::TApplication* module,
                       ProgramState& state)
    : TWindow(parent, title, module), state_(state) {
  // CheckScreen has to run first: BuildHintFont and ConstructControls index by the screen class it
  // stores, and a class-4 screen goes to sys::end_process before anything else is built.
  CheckScreen();
  BuildHintFont();
  WindowNotices notices(*this);
  ReadTopList(state_, notices);
  ConstructControls();
  // The validators can only be attached once ConstructControls has created the fields.
  NumberEdit->SetValidator(std::make_unique<ui::TFilterValidator>("0-9"));
  ExitCodeEdit->SetValidator(std::make_unique<ui::TFilterValidator>("0-9"));
  SetBkgndColor(initial_background);
}

// A screen wider than 1024 pixels is refused before any window is shown.
void TCK2Window::CheckScreen() {
  // For example, a width of 800 selects class 2, ListLeft 20 and ListStep 0, and a width of 1280
  // falls through to class 4.
  const ScreenClassRow& row = ScreenClassFor(desktop::screen_size().w);
  state_.ScreenClass = row.screen_class;
  state_.ListLeft = row.list_left;
  state_.ListStep = row.list_step;
  if (row.screen_class == 4) {
    WindowNotices(*this).OwnerlessBox("1024 * 768 まで ", "ディスプレイの調整をしてください ");
    sys::end_process(0);
  }
}

void TCK2Window::BuildHintFont() {
  // Indexed directly by the screen class, so entry 0 belongs to no class.
  static constexpr int heights[] = {0, 6, 8, 10};
  HintFont.height = heights[state_.ScreenClass];
  HintFont.width = 10;
  HintFont.weight = 500;
  HintFont.char_set = 128;           // SHIFTJIS_CHARSET
  HintFont.out_precision = 3;        // OUT_STROKE_PRECIS
  HintFont.pitch_and_family = 0x31;  // FIXED_PITCH | FF_MODERN
  HintFont.face = "MSゴシック";
}

void TCK2Window::ConstructControls() {
  // Turns screen class 1 to 3 into index 0 to 2 of each FixedControl's in_class.
  const int c = state_.ScreenClass - 1;
  auto check_box = [&](const FixedControl& control) {
    const Geometry& g = control.in_class[c];
    return MakeChild<ui::TCheckBox>(control.id, control.caption, g.x, g.y, g.w, g.h);
  };
  auto button = [&](const FixedControl& control) {
    const Geometry& g = control.in_class[c];
    return MakeChild<ui::TButton>(control.id, control.caption, g.x, g.y, g.w, g.h);
  };
  auto edit = [&](const FixedControl& control, int text_limit) {
    const Geometry& g = control.in_class[c];
    return MakeChild<ui::TEdit>(control.id, control.caption, g.x, g.y, g.w, g.h, text_limit);
  };

  for (int r = 0; r < 12; ++r) {
    // TopLabelAt reads ListLeft and ListStep, which CheckScreen has already set.
    Geometry g = TopLabelAt(state_, r);
    TopLabels[r] = MakeChild<ui::TStatic>(ids::name_label(r), "1", g.x, g.y, g.w, g.h, 8);
  }
  MorningBox = check_box(time_boxes[0]);
  AfternoonBox = check_box(time_boxes[1]);
  for (int d = 0; d < 3; ++d)
    DayBoxes[d] = check_box(day_boxes[d]);
  for (int r = 0; r < 12; ++r) {
    Geometry g = TopBoxAt(state_.ScreenClass, r);
    TopBoxes[r] = MakeChild<ui::TCheckBox>(ids::name_box(r), "", g.x, g.y, g.w, g.h);
  }
  RegisterButton = button(register_button);
  CloseButton = button(close_button);
  static constexpr const char* digit_captions[] = {"1", "2", "3", "4", "5",
                                                   "6", "7", "8", "9", "0"};
  for (int k = 0; k < 10; ++k) {
    Geometry g = DigitButtonAt(state_.ScreenClass, k);
    DigitButtons[k] =
        MakeChild<ui::TButton>(ids::digit_button(k), digit_captions[k], g.x, g.y, g.w, g.h);
  }
  ClearButton = button(clear_button);
  // Field limits: the number takes entry_number::field_bytes, the exit code exit_code_field_bytes
  // and the text 30.
  NumberEdit = edit(edits[0], entry_number::field_bytes);
  ExitCodeEdit = edit(edits[1], exit_code_field_bytes);
  TextEdit = edit(edits[2], 30);
}

bool TCK2Window::Dispatch(int command) {
  return ui::DispatchCommand<TCK2Window>(commands, *this, command) || TWindow::Dispatch(command);
}
