// The start-up sequence, run once the window and its controls exist: the
// drive and the control files are checked and read by the start-up rules,
// and the window shows what they found. Only then does it take input.
#include "registration/top_list.h"
#include "startup/day_schedule.h"
#include "startup/edit_option.h"
#include "startup/exit_password.h"
#include "startup/install.h"
#include "startup/month_option.h"
#include "startup/setup_update.h"
#include "sys/clock.h"
#include "sys/guard.h"
#include "ui/styles.h"
#include "window/ck2_window.h"
#include "window/window_notices.h"

void TCK2Window::SetupWindow() {
  TWindow::SetupWindow();
  RunStartupSequence();
}

void TCK2Window::RunStartupSequence() {
  ProgramState& state = State();
  WindowNotices notices(*this);
  Show(ui::sw_showmaximized);

  sys::guarded([&] { PrepareDrive(notices); }, [&] { NumberedErrorBox(notices, 22); });

  state.LockState = ProgramState::lock_builtin_code;
  ExitCodeEdit->Show(ui::sw_hide);
  CloseButton->Show(ui::sw_hide);
  state.Day2Blocked = 0;
  state.Day3Blocked = 0;

  state.TodayDate = sys::today();
  state.Today = state.TodayDate.day;

  sys::guarded([&] { CheckInstallation(notices); },
               [&] {
                 notices.Box("DIR", "ERROR");
                 notices.Stop();
               });
  sys::guarded([&] { ReadExitPassword(state, notices); },
               [&] {
                 notices.Box("PASW", "ERROR");
                 notices.Stop();
               });
  sys::guarded(
      [&] {
        ReadDaySchedule(state, notices);
        ShowDayLabels(FindToday(state, notices));
      },
      [&] {
        notices.Box("DAY", "ERROR");
        notices.Stop();
      });

  sys::guarded([&] { ReadMonthOption(state, notices); },
               [&] {
                 state.MonthArchive = 0;
                 RefuseMonthOption(notices);
               });

  ShowTopList();
  EmptyEntryFields();
  Invalidate(true);
  // The operator's first keys go into the number field.
  NumberEdit->SetFocus();
}

// Stage 1: older installations, the control directory and the edit option.
void TCK2Window::PrepareDrive(Notices& notices) {
  Setup(notices);
  if (CheckDataDirectory(notices) != 0)
    Update(notices);
  sys::guarded(
      [&] {
        ReadEditOption(State(), notices);
        ShowEditOption();
      },
      [&] {
        notices.Box("EDIT OPTIoN", "ERROR");
        notices.Stop();
      });
}

// The text field is offered only with the edit option on, and the
// background tells the two apart.
void TCK2Window::ShowEditOption() {
  const int option = State().EditOption;
  if (option == ProgramState::edit_option_on) {
    TextEdit->Show(ui::sw_shownormal);
    TextEdit->EnableWindow(true);
    TextEdit->EmptyUndoBuffer();
  } else {
    TextEdit->Show(ui::sw_hide);
  }
  SetBkgndColor({190, (190 + option) & 0xFF, (243 - option) & 0xFF});
}

void TCK2Window::ShowDayLabels(const std::array<std::string, 3>& labels) {
  for (int d = 0; d < 3; ++d)
    DayBoxes[d]->SetWindowText(labels[d]);
  UpdateWindow();
}

void TCK2Window::ShowTopList() {
  for (int row = 0; row < 12; ++row)
    TopLabels[row]->SetWindowText(State().TopList[row + 1]);
  UpdateWindow();
}

// The construction texts must not stay in the fields, or the operator's
// first number and exit code would be typed after them.
void TCK2Window::EmptyEntryFields() {
  for (ui::TEdit* edit : {NumberEdit, ExitCodeEdit, TextEdit}) {
    edit->Clear();
    edit->EmptyUndoBuffer();
  }
}
