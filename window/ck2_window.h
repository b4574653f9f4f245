#pragma once
// The registration window: the main frame's only client, with its 45
// controls in the layout of the screen class.
#include <array>

#include "app/program_state.h"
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
  // The keys the window answers before any control sees them.
  bool PreProcessMsg(const desktop::Message& message) override;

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

  // 11 when the edit option is on, -1 when it is off.
  int EditOption = 0;
  // The exit password from the password file; 0 until read.
  int ExitPassword = 0;

 private:
  void CheckScreen();
  void BuildHintFont();
  void ConstructControls();

  ProgramState& state_;
};
