#pragma once
// Where the registration window's controls stand in each screen class.
#include "core/program_state.h"

struct Geometry {
  int x, y, w, h;
};

// Screen classes by screen width; class 4 is a screen too wide to work on.
struct ScreenClassRow {
  int max_width;
  int screen_class;
  int list_left;
  int list_step;
};
const ScreenClassRow& ScreenClassFor(int screen_width);

// A control at a fixed place, for screen classes 1, 2 and 3.
struct FixedControl {
  int id;
  const char* caption;
  Geometry in_class[3];
};

extern const FixedControl time_boxes[2];  // morning, afternoon
extern const FixedControl day_boxes[3];
extern const FixedControl register_button;
extern const FixedControl close_button;
extern const FixedControl clear_button;
extern const FixedControl edits[3];  // number, exit code, text

Geometry TopLabelAt(const ProgramState& state, int row);
Geometry TopBoxAt(int screen_class, int row);
Geometry DigitButtonAt(int screen_class, int key);
