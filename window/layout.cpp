/*
 * Holds the window's layout data. ScreenClassFor picks a screen class from the screen width; the
 * FixedControl tables give each fixed control one rectangle per class 1 to 3; and the list rows
 * and keypad keys are placed by formulas that take the class or its list offsets.
 */
#include "window/layout.h"

#include <climits>

#include "window/control_ids.h"

namespace {

// The rows must stay in ascending width, because the lookup returns the first row that fits: a
// width of exactly 1024 is class 3, and 1025 is class 4.
const ScreenClassRow screen_classes[] = {
    // widest screen  class  ListLeft  ListStep
    {640, 1, -140, 0},
    {800, 2, 20, 0},
    {1024, 3, 140, 10},
    {INT_MAX, 4, 0, 0},
};

}  // namespace

const ScreenClassRow& ScreenClassFor(int screen_width) {
  for (const auto& row : screen_classes) {
    if (screen_width <= row.max_width)
      return row;
  }
  // Every int width is at most INT_MAX, so the loop always returns and this line is never reached.
  return screen_classes[3];
}

//                                  class 1               class 2               class 3
const FixedControl time_boxes[2] = {
    {ids::morning_box, "午前", {{30, 12, 150, 26}, {35, 12, 150, 26}, {35, 12, 150, 40}}},
    {ids::afternoon_box, "午後", {{30, 40, 150, 26}, {35, 40, 150, 26}, {35, 83, 160, 40}}},
};

const FixedControl day_boxes[3] = {
    {ids::day_boxes[0], "", {{190, 12, 150, 26}, {228, 12, 150, 26}, {285, 12, 160, 40}}},
    {ids::day_boxes[1], "", {{190, 40, 150, 26}, {228, 42, 150, 26}, {285, 65, 160, 40}}},
    {ids::day_boxes[2], "", {{190, 68, 150, 26}, {228, 70, 150, 26}, {285, 118, 160, 40}}},
};

const FixedControl register_button = {
    ids::register_button, "登録", {{100, 310, 100, 24}, {110, 310, 100, 30}, {130, 310, 120, 44}}};
const FixedControl close_button = {
    ids::close_button, " 閉じる", {{100, 342, 180, 24}, {100, 355, 180, 30}, {100, 375, 200, 44}}};
const FixedControl clear_button = {
    ids::clear_button, "クリア", {{200, 155, 99, 24}, {210, 155, 99, 30}, {240, 155, 119, 44}}};

const FixedControl edits[3] = {
    {ids::number_edit, "1111", {{30, 150, 130, 30}, {30, 150, 150, 30}, {30, 150, 180, 30}}},
    {ids::exit_code_edit, "22", {{30, 190, 130, 30}, {30, 190, 150, 30}, {30, 190, 180, 30}}},
    {ids::text_edit, "ABC", {{30, 225, 130, 30}, {30, 225, 150, 30}, {30, 225, 180, 30}}},
};

Geometry TopLabelAt(const ProgramState& state, int row) {
  // For example, with class 3 (ListStep 10) row 1 is at y 45+28+10 = 83 and row 2 at 45+56+30 =
  // 131, while with ListStep 0 the rows are 28 apart; x is 390, 550 or 670 for class 1, 2 or 3.
  int y = row == 0 ? 40 : 45 + 28 * row + (2 * row - 1) * state.ListStep;
  return {530 + state.ListLeft, y, 130, 24};
}

// Any class other than 1 or 2 uses the class-3 spacing, so row 11 stands at y 30+48*11 = 558.
Geometry TopBoxAt(int screen_class, int row) {
  switch (screen_class) {
    case 1:
      return {345, 40 + 28 * row, 26, 26};
    case 2:
      return {490, 40 + 28 * row, 26, 26};
    default:
      return {605, 30 + 48 * row, 40, 40};
  }
}

// The ten keys form one row; in class 3, key 9 is at x 29+71*9 = 668.
Geometry DigitButtonAt(int screen_class, int key) {
  switch (screen_class) {
    case 1:
      return {30 + 55 * key, 380, 50, 20};
    case 2:
      return {40 + 55 * key, 455, 50, 24};
    default:
      return {29 + 71 * key, 610, 65, 44};
  }
}
