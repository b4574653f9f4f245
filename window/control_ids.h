#pragma once
// The ids of the registration window's controls, which are also the commands
// they send.
#include "core/check_boxes.h"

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

// The name box and the name label of row 0 to 11, and keypad key 0 to 9
// (the keys "1" to "9", then "0").
constexpr int name_box(int row) {
  return first_name_box + row;
}
constexpr int name_label(int row) {
  return first_name_label + row;
}
constexpr int digit_button(int key) {
  return first_digit_button + key;
}

// The selection boxes are numbered in CheckState in the order of their ids.
constexpr int check_box_id(int box) {
  return morning_box + box - check_box::morning;
}
static_assert(check_box_id(check_box::afternoon) == afternoon_box);
static_assert(check_box_id(check_box::first_day) == day_boxes[0]);
static_assert(check_box_id(check_box::last_day) == day_boxes[2]);
static_assert(check_box_id(check_box::first_name) == first_name_box);
static_assert(check_box_id(check_box::last_name) == last_name_box);

}  // namespace ids
