#pragma once
// The program's resources as data: the same menu, accelerators, about box and
// string table that the resource script gives the Windows program.
#include <vector>

namespace resources {

struct MenuItem {
  const char* popup;  // the pop-up the item stands in
  const char* text;
  int command;
};

struct Accelerator {
  unsigned key;  // virtual key
  bool shift;
  bool ctrl;
  bool alt;
  int command;
};

struct DialogControl {
  int id;
  const char* text;
  int x, y, w, h;  // dialog units
};

struct Dialog {
  int id;
  const char* caption;
  int x, y, w, h;
  std::vector<DialogControl> controls;
};

const std::vector<MenuItem>& menu(int id);
const std::vector<Accelerator>& accelerators(int id);
const Dialog& dialog(int id);
// A text of the string table, or nullptr when it has none with this id.
const char* string(int id);

}  // namespace resources
