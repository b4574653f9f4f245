#pragma once
// The application object: makes the main frame with the registration window,
// and answers the About command and files dropped on the frame.
#include "core/program_state.h"
#include "ui/application.h"

// The program state lives in a base that is built before the application's
// own base and so outlives the main window, which holds a reference to it.
struct ProgramStateOwner {
  ProgramState state_;
};

class TCK2App : private ProgramStateOwner, public ui::TApplication {
 public:
  TCK2App();

  bool Dispatch(int command) override;
  void EvDropFiles(const std::vector<std::string>& names) override;
  void CmAbout();

 protected:
  void InitMainWindow() override;
};
