#pragma once
// The simulated desktop seen through the scenario language's views, for the
// transcript lines of `show` and of boxes.
#include <optional>
#include <vector>

#include "ports/sim/sim_desktop.h"
#include "scenario/views.h"

namespace sim {

scenario::ControlView control_view(const Desktop& desktop, const Window& control);
std::optional<scenario::WindowView> window_view(Desktop& desktop);
std::optional<scenario::FrameView> frame_view(Desktop& desktop);
// What the registration window drew at its last paint.
std::vector<scenario::DrawnText> drawn_texts(Desktop& desktop);
scenario::BoxView box_view(const ShownBox& box);

}  // namespace sim
