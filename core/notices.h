#pragma once
// What the rules tell the operator, and how they end the program after a
// failure. The registration window implements it with its message boxes; the
// unit tests record it, so every rule runs without a window.
#include <string_view>

class Notices {
 public:
  virtual ~Notices() = default;
  // A box owned by the registration window.
  virtual void Box(std::string_view text, std::string_view caption) = 0;
  // A box with no owner window (task-modal, so the window takes no input
  // while it is open).
  virtual void OwnerlessBox(std::string_view text, std::string_view caption) = 0;
  // The one Yes/No box: true for Yes.
  virtual bool OwnerlessYesNo(std::string_view text, std::string_view caption) = 0;
  // The stop routine: "SETUP 完了していません" / "..EXE", then the end of the
  // process with status 0.
  [[noreturn]] virtual void Stop() = 0;
};

// "ERROR" with a caption naming what failed, in an ownerless box.
void NamedErrorBox(Notices& notices, std::string_view caption);
// "ERROR" with the number of the failing site as caption, in an owned box.
void NumberedErrorBox(Notices& notices, int site);
// Mode 1: the notice to read the instructions; any other mode: stop.
void NoticeOrStop(Notices& notices, int mode);
