#pragma once
// The registration window: the main frame's only client, with its 45
// controls in the layout of the screen class.
#include <array>
#include <string>

#include "core/notices.h"
#include "core/program_state.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/static_text.h"
#include "ui/window.h"

class TCK2Window : public ui::TWindow {
 public:
  TCK2Window(ui::TWindow* parent, std::string_view title, ui::TApplication* module,
             ProgramState& state);

  ProgramState& State() { return state_; }

  // Runs the start-up sequence once the window and its controls exist.
  void SetupWindow() override;
  void RunStartupSequence();
  // The keys the window answers before any control sees them.
  bool PreProcessMsg(const desktop::Message& message) override;
  // The hint beside the number field. Key downs, font changes, sizing,
  // timers and mouse moves are left to the framework's default handling:
  // no key has a function of its own here, no control moves, and nothing
  // starts a timer.
  void Paint(ui::TDC& dc, bool erase, const desktop::Rect& area) override;
  // The close check: the window closes only with the exit code.
  bool CanClose() override;
  // The window's command table.
  bool Dispatch(int command) override;

  // Selection groups: box 1 to 17 (half-day, day, name).
  ui::TCheckBox* CheckBox(int box) const;
  // Mode 1 collects the box's tick into CheckState, mode 0 unticks it.
  void SyncCheckBox(int box, int mode);
  void CalledSet();
  // Unticks the day boxes other than `box` (3, 4 or 5).
  void ExclusiveDay(int box);
  // Empties the form: no tick, no number, no text, the focus in the number.
  void ResetEntry();

  // Commands.
  void CmRegister();
  bool AcceptTicks(Notices& notices);
  bool AcceptNumber(Notices& notices);
  bool AcceptText(Notices& notices);
  void CmMorning();
  void CmAfternoon();
  void CmDay1();
  void CmDay2();
  void CmDay3();
  void CmNameBox() {}         // a name box's tick is all there is to it
  void CmDigit(int command);  // keys 211 to 220
  void CmClear();
  void CmClose();
  // Takes the exit code from its field for the close check.
  void CheckExitCode();

  // Controls, owned by the window.
  ui::TCheckBox* MorningBox = nullptr;
  ui::TCheckBox* AfternoonBox = nullptr;
  std::array<ui::TCheckBox*, 3> DayBoxes{};
  std::array<ui::TCheckBox*, 12> TopBoxes{};
  std::array<ui::TStatic*, 12> TopLabels{};
  ui::TButton* RegisterButton = nullptr;
  ui::TButton* CloseButton = nullptr;
  std::array<ui::TButton*, 10> DigitButtons{};
  ui::TButton* ClearButton = nullptr;
  ui::TEdit* NumberEdit = nullptr;
  ui::TEdit* ExitCodeEdit = nullptr;
  ui::TEdit* TextEdit = nullptr;

  // The font description that painting derives its font from.
  desktop::FontSpec HintFont;

  // What the keypad keys have put together.
  std::array<std::string, 11> KeypadScratch;

 private:
  void CheckScreen();
  void BuildHintFont();
  void ConstructControls();
  // Start-up steps that show what the rules found.
  void PrepareDrive(Notices& notices);
  void ShowEditOption();
  void ShowDayLabels(const std::array<std::string, 3>& labels);
  void ShowTopList();
  void EmptyEntryFields();

  ProgramState& state_;
};
