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
  m_undo.reset();
  m_last_step = Step::other;
}

void EditText::caret_to_end() {
  m_caret = m_anchor = m_text.size();
}

void EditText::select_all() {
  m_anchor = 0;
  m_caret = m_text.size();
}

std::size_t EditText::room() const {
  if (m_limit <= 0)
    return std::string::npos;
  const std::size_t kept = m_text.size() - (selection_end() - selection_start());
  const auto limit = static_cast<std::size_t>(m_limit);
  return kept >= limit ? 0 : limit - kept;
}

bool EditText::fits(std::string_view character) const {
  return character.size() <= room();
}

void EditText::change(std::size_t from, std::size_t to, std::string_view with, Step step) {
  // Typing where backspaces or deletes just took characters out replaces
  // them: one unit, as with the Windows edit control.
  const bool follows = step == m_last_step ||
                       (step == Step::typing &&
                        (m_last_step == Step::backspace || m_last_step == Step::forward_delete));
  const bool joins = step != Step::other && follows && !has_selection() && m_caret == m_step_end &&
                     m_undo.has_value();
  if (!joins)
    m_undo = m_text;
  m_text.replace(from, to - from, with);
  m_caret = m_anchor = from + with.size();
  m_last_step = step;
  m_step_end = m_caret;
}

void EditText::replace_selection(std::string_view with, Step step) {
  change(selection_start(), selection_end(), with, step);
}

void EditText::type(std::string_view character) {
  replace_selection(character, Step::typing);
}

void EditText::backspace() {
  if (has_selection()) {
    replace_selection("", Step::backspace);
  } else if (m_caret > 0) {
    change(sjis::previous_boundary(m_text, m_caret), m_caret, "", Step::backspace);
  }
}

void EditText::delete_forward() {
  if (has_selection()) {
    replace_selection("", Step::forward_delete);
  } else if (m_caret < m_text.size()) {
    change(m_caret, m_caret + sjis::char_length(m_text, m_caret), "", Step::forward_delete);
  }
}

void EditText::paste(std::string_view clipboard) {
  std::string_view line = clipboard.substr(0, clipboard.find_first_of("\r\n"));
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
  if (!m_undo)
    return;
  std::swap(m_text, *m_undo);
  m_last_step = Step::other;
  // What the undo put back is selected, as the Windows edit control does;
  // when it only took text out, the caret stands where that text was.
  const std::string& before = *m_undo;
  std::size_t prefix = 0;
  while (prefix < m_text.size() && prefix < before.size() && m_text[prefix] == before[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < m_text.size() - prefix && suffix < before.size() - prefix &&
         m_text[m_text.size() - 1 - suffix] == before[before.size() - 1 - suffix])
    ++suffix;
  // Both ends on character boundaries, taking in a character split between
  // the common part and the changed one.
  std::size_t start = 0;
  while (start < prefix && start + sjis::char_length(m_text, start) <= prefix)
    start += sjis::char_length(m_text, start);
  std::size_t end = start;
  while (end < m_text.size() - suffix)
    end += sjis::char_length(m_text, end);
  m_anchor = start;
  m_caret = end;
}

}  // namespace sim
