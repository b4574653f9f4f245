#pragma once
// The message boxes that start-up and the rest of the program share, and the
// stop routine that ends the program after a failure.
#include <string_view>

namespace ui {
class TWindow;
}

// A box with no owner window (task-modal, so the window takes no input
// while it is open).
void OwnerlessBox(ui::TWindow& window, std::string_view text, std::string_view caption);
// A box owned by the window.
void WindowBox(ui::TWindow& window, std::string_view text, std::string_view caption);
// The one Yes/No box: true for Yes.
bool OwnerlessYesNo(ui::TWindow& window, std::string_view text, std::string_view caption);

// "SETUP 完了していません" / "..EXE", then the end of the process, status 0.
[[noreturn]] void StopRoutine(ui::TWindow& window);
// "ERROR" with a caption naming what failed.
void NamedErrorBox(ui::TWindow& window, std::string_view caption);
// "ERROR" with the number of the failing site as caption.
void NumberedErrorBox(ui::TWindow& window, int site);
// Mode 1: the notice to read the instructions; any other mode: stop.
void NoticeOrStop(ui::TWindow& window, int mode);
