#pragma once
// The application object: makes the main frame with the registration window,
// and answers the About command and files dropped on the frame.
#include "app/program_state.h"
#include "ui/application.h"

class TCK2App : public ui::TApplication {
 public:
  TCK2App();

  bool Dispatch(int command) override;
  void EvDropFiles(const std::vector<std::string>& names) override;
  void CmAbout();

 protected:
  void InitMainWindow() override;

 private:
  ProgramState state_;
};
