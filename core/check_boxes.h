#pragma once
// The selection boxes as CheckState counts them, 1 to 17: the two half-days,
// the three days of the schedule, the twelve names.
namespace check_box {

inline constexpr int morning = 1;
inline constexpr int afternoon = 2;
inline constexpr int first_day = 3;
inline constexpr int last_day = 5;
inline constexpr int first_name = 6;
inline constexpr int last_name = 17;
inline constexpr int count = 17;

}  // namespace check_box
