#pragma once
// The transcript lines of `show`: what the operator sees of the desktop.
#include <string>
#include <vector>

#include "ports/sim/sim_desktop.h"

namespace sim {

std::string control_line(const Desktop& desktop, const Window& control);
std::string window_line(Desktop& desktop);
std::string frame_line(Desktop& desktop);
std::vector<std::string> paint_lines(Desktop& desktop);

}  // namespace sim
