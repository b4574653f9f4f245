/*
 * Works the frame's menu bar from the keyboard. load turns a menu resource into titles, each
 * holding its items. The entry and key methods then move m_active, m_title and m_open until choose
 * or end clears them. enter or enter_with has to run first, because character does nothing while
 * the bar is inactive.
 */
#include "ports/sim/menu_bar.h"

#include <cctype>
#include <stdexcept>

#include "resources/resource_table.h"

namespace sim {
namespace {

// The character after a single '&' of a menu text ("&&" is a plain '&').
std::optional<char> mnemonic(const std::string& text) {
  // The loop stops one short of the end, so a trailing '&' gives no mnemonic, and "&&" skips both
  // characters: in "A&&&B" the mnemonic is 'B'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&')
      continue;
    if (text[i + 1] != '&')
      return text[i + 1];
    ++i;
  }
  return std::nullopt;
}

bool same_letter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

}  // namespace

bool MenuBar::load(int menu) {
  m_titles.clear();
  if (menu == 0)
    return false;
  try {
    for (const resources::MenuItem& item : resources::menu(menu)) {
      // Resource items come grouped by popup name, and a new title starts whenever the name
      // differs from the last one. So two runs of the same popup with another popup between them
      // make two titles.
      if (m_titles.empty() || m_titles.back().text != item.popup)
        m_titles.push_back(Title{item.popup, {}});
      m_titles.back().items.push_back(Item{item.text, item.command});
    }
  } catch (const std::out_of_range&) {
    // An unknown menu id leaves no titles, so load returns false and the bar is not entered.
    m_titles.clear();
  }
  return !m_titles.empty();
}

void MenuBar::enter(int menu) {
  if (!load(menu))
    return;
  m_active = true;
  m_title = 0;
  m_open = false;
}

void MenuBar::enter_with(int menu, char typed) {
  if (!load(menu))
    return;
  for (std::size_t i = 0; i < m_titles.size(); ++i) {
    const std::optional<char> key = mnemonic(m_titles[i].text);
    if (key && same_letter(*key, typed)) {
      m_active = true;
      m_title = i;
      m_open = true;
      return;
    }
  }
}

void MenuBar::escape() {
  if (m_open) {
    m_open = false;
  } else {
    end();
  }
}

std::optional<int> MenuBar::character(char typed) {
  if (!m_active)
    return std::nullopt;
  if (typed == '\r' || typed == ' ') {
    if (!m_open) {
      m_open = true;
      return std::nullopt;
    }
    return choose(0);
  }
  // Other control characters, such as Escape or Tab arriving as characters, do nothing here.
  if (static_cast<unsigned char>(typed) < 0x20)
    return std::nullopt;
  if (!m_open) {
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
      const std::optional<char> key = mnemonic(m_titles[i].text);
      if (key && same_letter(*key, typed)) {
        m_title = i;
        m_open = true;
        break;
      }
    }
    return std::nullopt;
  }
  const std::vector<Item>& items = m_titles[m_title].items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::optional<char> key = mnemonic(items[i].text);
    if (key && same_letter(*key, typed))
      return choose(i);
  }
  return std::nullopt;
}

std::optional<int> MenuBar::choose(std::size_t item) {
  const std::vector<Item>& items = m_titles[m_title].items;
  if (item >= items.size())
    return std::nullopt;
  const int command = items[item].command;
  end();
  return command;
}

void MenuBar::end() {
  m_active = false;
  m_open = false;
}

}  // namespace sim
