/*
 * Keeps the edit control's text, caret and anchor, and routes every edit through change(), which
 * rewrites the text, puts the caret after what went in, and updates the single undo unit. Typing,
 * pasting and deleting act on the selection first, and undo replays the unit through change() and
 * then selects what went back.
 */
#include "ports/sim/edit_text.h"

#include "text/sjis.h"

namespace sim {

std::string EditText::selected() const {
  return m_text.substr(selection_start(), selection_end() - selection_start());
}

void EditText::set_text(std::string_view text) {
  m_text = text;
  empty_undo();
  caret_to_end();
}

void EditText::empty_undo() {
  m_undo_text.clear();
  m_undo_put_in = 0;
}

void EditText::caret_to_end() {
  m_caret = m_anchor = m_text.size();
}

void EditText::select_all() {
  m_anchor = 0;
  m_caret = m_text.size();
}

std::size_t EditText::room() const {
  // A limit of zero or below means no limit. Example: with limit 10 and 8 bytes of text, 3 of them
  // selected, 5 are kept and room is 5, because the selection will be replaced.
  if (m_limit <= 0)
    return std::string::npos;
  const std::size_t kept = m_text.size() - (selection_end() - selection_start());
  const auto limit = static_cast<std::size_t>(m_limit);
  return kept >= limit ? 0 : limit - kept;
}

bool EditText::fits(std::string_view character) const {
  return character.size() <= room();
}

void EditText::change(std::size_t from, std::size_t to, std::string_view with) {
  if (to > from) {
    const std::string taken = m_text.substr(from, to - from);
    // Example: typing a then b at 0 makes one unit that put in 2 bytes at 0. Undo takes them out
    // as a unit that took out "ab", and a second undo puts "ab" back.
    if (m_undo_put_in == 0 && !m_undo_text.empty() && from == m_undo_at) {
      m_undo_text += taken;  // deletes one after another
    } else if (m_undo_put_in == 0 && !m_undo_text.empty() && to == m_undo_at) {
      m_undo_text.insert(0, taken);  // backspaces one after another
      m_undo_at = from;
    } else {
      m_undo_text = taken;
      m_undo_at = from;
    }
    m_undo_put_in = 0;
  }
  if (!with.empty()) {
    if (from == m_undo_at || (m_undo_put_in != 0 && from == m_undo_at + m_undo_put_in)) {
      m_undo_put_in += with.size();
    } else {
      m_undo_at = from;
      m_undo_put_in = with.size();
      m_undo_text.clear();
    }
  }
  m_text.replace(from, to - from, with);
  m_caret = m_anchor = from + with.size();
}

void EditText::replace_selection(std::string_view with) {
  change(selection_start(), selection_end(), with);
}

void EditText::type(std::string_view character) {
  replace_selection(character);
}

void EditText::backspace() {
  if (has_selection()) {
    replace_selection("");
  } else if (m_caret > 0) {
    // previous_boundary steps back over a whole character, so a double-byte character goes in one
    // backspace.
    change(sjis::previous_boundary(m_text, m_caret), m_caret, "");
  }
}

void EditText::delete_forward() {
  if (has_selection()) {
    replace_selection("");
  } else if (m_caret < m_text.size()) {
    change(m_caret, m_caret + sjis::char_length(m_text, m_caret), "");
  }
}

void EditText::paste(std::string_view clipboard) {
  std::string_view line = clipboard.substr(0, clipboard.find_first_of("\r\n"));
  // Only the text before the first CR or LF is kept, then cut by sjis::fit to the room; an empty
  // result still deletes a selection.
  line = line.substr(0, sjis::fit(line, room()));
  if (line.empty() && !has_selection())
    return;
  replace_selection(line);
}

void EditText::delete_selection() {
  if (has_selection())
    replace_selection("");
}

void EditText::undo() {
  if (m_undo_put_in == 0 && m_undo_text.empty())
    return;
  // What the unit put in is taken out and what it took out goes back, as a
  // unit of its own; what went back is selected.
  const std::string put_back = m_undo_text;
  const std::size_t at = m_undo_at;
  const std::size_t put_in = m_undo_put_in;
  empty_undo();
  change(at, at + put_in, put_back);
  // change() has just set the new unit's place and length, so this selects exactly what went back.
  m_anchor = m_undo_at;
  m_caret = m_undo_at + m_undo_put_in;
}

}  // namespace sim
