#pragma once
// Plain views of what the operator sees, filled in by a target, and the
// transcript lines made from them. Texts are the program's Shift-JIS bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

struct Place {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

struct Colour {
  int r = 0;
  int g = 0;
  int b = 0;
};

enum class ControlKind { button, check, static_text, edit, other };

struct ControlView {
  int id = 0;
  ControlKind kind = ControlKind::other;
  std::string text;
  bool checked = false;  // check boxes only
  bool visible = false;
  bool enabled = false;
  bool focus = false;
  Place place;  // in the registration window's client coordinates
};

struct WindowView {
  Colour background;
  int focus = 0;  // the id of the control with the focus; 0 for none
};

struct FrameView {
  std::string title;
  Place place;
};

struct DrawnText {
  int x = 0;
  int y = 0;
  std::string text;
  int height = 0;
  int width = 0;
  Colour colour;
  bool transparent = false;
};

enum class Answer { ok, yes, no };

struct BoxView {
  bool owned = false;
  bool yes_no = false;
  bool exclamation = false;
  std::string text;
  std::string caption;
  Answer answer = Answer::ok;
};

// Attribute bits of drive entries, with the Windows values.
constexpr unsigned attr_read_only = 1;
constexpr unsigned attr_hidden = 2;
constexpr unsigned attr_system = 4;
constexpr unsigned attr_archive = 32;

struct Entry {
  std::string display;  // "C:\..." as on disk
  bool directory = false;
  std::uintmax_t size = 0;
  unsigned attributes = 0;
};

std::string control_line(const ControlView& control);
// `window none` / `frame none` when there is none.
std::string window_line(const WindowView* window);
std::string frame_line(const FrameView* frame);
// `painted nothing` when nothing was drawn.
std::vector<std::string> paint_lines(const std::vector<DrawnText>& drawn);
std::string box_line(const BoxView& box);
std::string dialog_line(int resource, const std::string& caption);
std::string entry_line(const Entry& entry);

}  // namespace scenario
