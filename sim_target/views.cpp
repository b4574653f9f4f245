/*
 * Translates the simulated desktop's state into the scenario language's view structures for the
 * transcript. Each function reads the desktop when it is called and keeps nothing. The window view
 * and the drawn texts come from the registration window, and the frame view comes from the
 * desktop's frame; when that window is absent the result is nullopt or an empty list. Desktop
 * kinds and box button ids are mapped through small tables, and each table has a fallback value.
 */
#include "sim_target/views.h"

#include "ui/styles.h"

namespace sim {
namespace {

struct KindName {
  desktop::Kind kind;
  scenario::ControlKind shown;
};

constexpr KindName kind_names[] = {
    {desktop::Kind::button, scenario::ControlKind::button},
    {desktop::Kind::check_box, scenario::ControlKind::check},
    {desktop::Kind::static_text, scenario::ControlKind::static_text},
    {desktop::Kind::edit, scenario::ControlKind::edit},
};

// This is a linear search of kind_names, and any desktop kind not among its four entries shows as
// other.
scenario::ControlKind kind_of(desktop::Kind kind) {
  for (const KindName& entry : kind_names) {
    if (entry.kind == kind)
      return entry.shown;
  }
  return scenario::ControlKind::other;
}

struct AnswerName {
  int button;
  scenario::Answer answer;
};

constexpr AnswerName answer_names[] = {
    {ui::id_ok, scenario::Answer::ok},
    {ui::id_yes, scenario::Answer::yes},
    {ui::id_no, scenario::Answer::no},
};

// A button id missing from answer_names reads as ok, so every box still gets an answer in the
// transcript.
scenario::Answer answer_of(int button) {
  for (const AnswerName& entry : answer_names) {
    if (entry.button == button)
      return entry.answer;
  }
  return scenario::Answer::ok;
}

scenario::Colour colour_of(desktop::Colour colour) {
  return {colour.r, colour.g, colour.b};
}

scenario::Place place_of(desktop::Rect rect) {
  return {rect.x, rect.y, rect.w, rect.h};
}

}  // namespace

scenario::ControlView control_view(const Desktop& desktop, const Window& control) {
  scenario::ControlView view;
  view.id = control.id;
  view.kind = kind_of(control.kind);
  view.text = desktop.text(control.handle);
  // Any nonzero check value counts as checked.
  view.checked = control.check != 0;
  view.visible = desktop.is_visible(control.handle);
  view.enabled = control.enabled;
  // Focus is found by comparing handles, so only the control that holds focus itself reports true.
  view.focus = desktop.focus() == control.handle;
  view.place = place_of(desktop.window_rect(control.handle));
  return view;
}

std::optional<scenario::WindowView> window_view(Desktop& desktop) {
  const Window* window = desktop.registration();
  if (window == nullptr)
    return std::nullopt;
  scenario::WindowView view;
  view.background = colour_of(window->background);
  // The focus id is reported only when the focused window is a direct child of the registration
  // window; focus elsewhere, or no focus, leaves view.focus at its default.
  const Window* focused = desktop.find(desktop.focus());
  if (focused != nullptr && focused->parent == window->handle)
    view.focus = focused->id;
  return view;
}

std::optional<scenario::FrameView> frame_view(Desktop& desktop) {
  const Window* frame = desktop.frame();
  if (frame == nullptr)
    return std::nullopt;
  return scenario::FrameView{frame->text, place_of(frame->rect)};
}

std::vector<scenario::DrawnText> drawn_texts(Desktop& desktop) {
  std::vector<scenario::DrawnText> texts;
  const Window* window = desktop.registration();
  if (window == nullptr)
    return texts;
  // The texts keep the order in which the last paint drew them.
  for (const DrawnText& drawn : window->drawn) {
    texts.push_back({drawn.at.x, drawn.at.y, drawn.text, drawn.height, drawn.width,
                     colour_of(drawn.colour), drawn.transparent});
  }
  return texts;
}

scenario::BoxView box_view(const ShownBox& box) {
  return {box.owned, box.yes_no, box.exclamation, box.text, box.caption, answer_of(box.answer)};
}

}  // namespace sim
