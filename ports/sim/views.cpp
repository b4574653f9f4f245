/*
 * Turns the simulated desktop into the text lines of a transcript: one line per control, one for
 * the registered window, one for the frame, and one per painted text. Each function only reads the
 * Desktop and joins fixed words with decimal numbers and quoted texts. A missing window or frame
 * yields a single "none" line instead of nothing, so every call adds at least one line.
 */
#include "ports/sim/views.h"

#include "ports/sim/transcript_text.h"

namespace sim {
namespace {

struct KindName {
  desktop::Kind kind;
  const char* name;
};

// A kind missing from this table is printed as "?" by kind_name instead of failing.
constexpr KindName kind_names[] = {
    {desktop::Kind::button, "button"},      {desktop::Kind::check_box, "check"},
    {desktop::Kind::static_text, "static"}, {desktop::Kind::edit, "edit"},
    {desktop::Kind::window, "window"},      {desktop::Kind::frame, "frame"},
};

const char* kind_name(desktop::Kind kind) {
  for (const KindName& entry : kind_names) {
    if (entry.kind == kind)
      return entry.name;
  }
  return "?";
}

// Three decimal numbers separated by spaces: {255, 0, 0} gives "255 0 0".
std::string colour_words(desktop::Colour colour) {
  return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
}

// A rect {10, 20, 100, 30} gives "at 10 20 size 100 30".
std::string place_words(desktop::Rect rect) {
  return "at " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " size " +
         std::to_string(rect.w) + " " + std::to_string(rect.h);
}

}  // namespace

std::string control_line(const Desktop& desktop, const Window& control) {
  // A control's text, visibility and rect are asked of the desktop by handle, while frame_line
  // prints the frame's own text and rect fields.
  std::string line = "control " + std::to_string(control.id) + " " + kind_name(control.kind) + " " +
                     sim::quoted(desktop.text(control.handle));
  // Only check boxes report a check state, and any nonzero check counts as checked.
  if (control.kind == desktop::Kind::check_box) {
    line += control.check != 0 ? " checked" : " unchecked";
  }
  line += desktop.is_visible(control.handle) ? " visible" : " hidden";
  line += control.enabled ? " enabled" : " disabled";
  if (desktop.focus() == control.handle)
    line += " focus";
  return line + " " + place_words(desktop.window_rect(control.handle));
}

std::string window_line(Desktop& desktop) {
  const Window* window = desktop.registration();
  if (window == nullptr)
    return "window none";
  std::string focus = "none";
  // The focus is named only when the focused window is a direct child of the registered window;
  // focus anywhere else, or on the window itself, prints "none".
  const Window* focused = desktop.find(desktop.focus());
  if (focused != nullptr && focused->parent == window->handle)
    focus = std::to_string(focused->id);
  return "window background " + colour_words(window->background) + " focus " + focus;
}

std::string frame_line(Desktop& desktop) {
  const Window* frame = desktop.frame();
  if (frame == nullptr)
    return "frame none";
  return "frame " + sim::quoted(frame->text) + " " + place_words(frame->rect);
}

std::vector<std::string> paint_lines(Desktop& desktop) {
  const Window* window = desktop.registration();
  // A missing window and a window with nothing drawn give the same single line.
  if (window == nullptr || window->drawn.empty())
    return {"painted nothing"};
  std::vector<std::string> lines;
  for (const DrawnText& drawn : window->drawn) {
    lines.push_back("text " + sim::quoted(drawn.text) + " at " + std::to_string(drawn.at.x) + " " +
                    std::to_string(drawn.at.y) + " height " + std::to_string(drawn.height) +
                    " width " + std::to_string(drawn.width) + " colour " +
                    colour_words(drawn.colour) + (drawn.transparent ? " transparent" : " opaque"));
  }
  return lines;
}

}  // namespace sim
