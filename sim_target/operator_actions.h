#pragma once
// What the operator does, on the simulated desktop: the input goes down the
// road that real input takes, through the message loop's pre-processing to
// the focused window.
#include <string_view>
#include <vector>

#include "ports/sim/sim_desktop.h"
#include "scenario/keys.h"

namespace sim {

using scenario::Key;

class Operator {
 public:
  Operator(Desktop& desktop, desktop::Loop& loop) : m_desktop(desktop), m_loop(loop) {}

  // A hidden or disabled control (or one in a hidden or disabled window)
  // takes no click, no focus and no typing.
  void click(desktop::Handle control);
  void focus(desktop::Handle control);
  void type(desktop::Handle control, std::string_view text);
  void paste(desktop::Handle control, std::string_view text);
  void key(const Key& key);
  void menu(int command);
  void close();
  void drop(const std::vector<std::string>& names);
  void move(desktop::Point at);

 private:
  // Gives the control the focus as a click would; false when it does not
  // have it afterwards.
  bool take_focus(desktop::Handle control);
  void press(desktop::Handle control);
  bool preprocess(const desktop::Message& message);
  void dispatch(const Key& key);
  // A key while the menu bar has the keyboard.
  void menu_key(const Key& key);
  // Delivers what the key press posted, then releases the key unless a box
  // came up since `boxes_before`.
  void release(const Key& key, int boxes_before);
  void type_character(std::string_view character);
  desktop::Client* frame_client();

  Desktop& m_desktop;
  desktop::Loop& m_loop;
};

}  // namespace sim
