#pragma once
// The frame's menu bar as the keyboard works it on Windows: F10 (when it is
// released) or Alt with the mnemonic of a title enters it, and from then on
// every key goes to the menu, never to the program, until Escape, a choice,
// a click or a box ends it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class MenuBar {
 public:
  bool active() const { return m_active; }
  // F10: the bar of menu resource `menu` with its first title selected and
  // no pop-up open. Nothing happens for a frame without a menu (0).
  void enter(int menu);
  // Alt with a character: the pop-up of the title with this mnemonic opens;
  // when no title has it, the bar is left at once.
  void enter_with(int menu, char character);
  // Escape: closes the open pop-up, or leaves the bar when none is open.
  void escape();
  // A character typed while the bar is active. Enter and Space open the
  // selected title's pop-up or choose its selected item; a mnemonic opens
  // its title or chooses its item. Returns the command chosen, after which
  // the menu has ended.
  std::optional<int> character(char typed);
  void end();

 private:
  struct Item {
    std::string text;
    int command = 0;
  };
  struct Title {
    std::string text;
    std::vector<Item> items;
  };
  bool load(int menu);
  std::optional<int> choose(std::size_t item);

  std::vector<Title> m_titles;
  bool m_active = false;
  std::size_t m_title = 0;  // the selected title
  bool m_open = false;      // its pop-up is open, with its first item selected
};

}  // namespace sim
