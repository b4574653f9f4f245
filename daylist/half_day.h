#pragma once
// The two halves of a day, as the slots and the sheet name them.
#include <array>
#include <string>

enum class Half { morning, afternoon };

inline constexpr std::array<Half, 2> both_halves = {Half::morning, Half::afternoon};

// "午前" or "午後" (Shift-JIS).
const char* HalfName(Half half);
