#pragma once
// The program's windows as the operator sees them, found and read from
// outside through the Windows API: the frame, the registration window, its
// controls and the boxes the program opens.
#include <optional>
#include <string>
#include <vector>

#include "driver/native.h"
#include "scenario/views.h"

namespace windrive {

class ProgramWindows {
 public:
  explicit ProgramWindows(DWORD thread_id) : m_thread_id(thread_id) {}

  std::vector<HWND> top_windows() const;
  HWND frame() const;
  HWND registration() const;
  // A direct child of the registration window with this id.
  HWND control(int id) const;
  // An open dialog box (message box or dialog) of the program, or nullptr.
  HWND open_box(const std::vector<HWND>& answered) const;
  // Every open dialog box of the program not among `answered`.
  std::vector<HWND> open_boxes(const std::vector<HWND>& answered) const;
  HWND focus() const;

  // Visible and enabled, and so are its parents.
  static bool takes_input(HWND window);
  static std::wstring text(HWND window);
  static std::wstring class_name(HWND window);
  static scenario::ControlKind kind(HWND control);

  scenario::ControlView control_view(HWND control) const;
  std::optional<scenario::WindowView> window_view() const;
  std::optional<scenario::FrameView> frame_view() const;

 private:
  DWORD m_thread_id;
};

// Sends a message that the program's thread answers once it takes messages
// again; false when it does not within the time or the window is gone.
bool round_trip(HWND window);

}  // namespace windrive
