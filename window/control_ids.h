#pragma once
// The ids of the registration window's controls, which are also the commands
// they send.
namespace ids {

inline constexpr int register_button = 102;
inline constexpr int close_button = 103;
inline constexpr int morning_box = 104;
inline constexpr int afternoon_box = 105;
inline constexpr int day_boxes[] = {106, 107, 108};
inline constexpr int first_name_box = 109;
inline constexpr int last_name_box = 120;
inline constexpr int first_digit_button = 211;
inline constexpr int last_digit_button = 220;
inline constexpr int clear_button = 230;
inline constexpr int number_edit = 501;
inline constexpr int exit_code_edit = 502;
inline constexpr int text_edit = 503;
inline constexpr int first_name_label = 606;

}  // namespace ids
