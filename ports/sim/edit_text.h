#pragma once
// The text of a single-line edit control with its caret, selection and one
// level of undo. Positions are byte offsets on Shift-JIS character
// boundaries.
//
// Undo works as in the Windows edit control: it takes back the last unit of
// change, and an undo is itself a unit, so a second undo redoes. Characters
// typed one after another at the caret make one unit, and so do backspaces
// or deletes one after another, with what is typed where they took
// characters out; a paste, a cut, a clear and anything typed after them
// start a unit of their own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

class EditText {
 public:
  const std::string& text() const { return m_text; }
  std::size_t caret() const { return m_caret; }
  std::string selected() const;
  bool has_selection() const { return m_anchor != m_caret; }

  // Bytes that typing and pasting may fill; 0 is no limit.
  void set_limit(int bytes) { m_limit = bytes; }
  int limit() const { return m_limit; }

  // Replaces everything, whatever the limit; the caret goes to the end and
  // the undo level is forgotten.
  void set_text(std::string_view text);
  // The caret to the end, nothing selected.
  void caret_to_end();
  void select_all();

  // Whether a typed character fits within the limit.
  bool fits(std::string_view character) const;
  void type(std::string_view character);  // caller checks fits()
  void backspace();
  void delete_forward();
  // Inserts the first line of `clipboard`, cut to what still fits.
  void paste(std::string_view clipboard);
  void delete_selection();
  void undo();
  void empty_undo();

 private:
  std::size_t selection_start() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  std::size_t selection_end() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  // What a change is, for joining it to the unit before it.
  enum class Step { other, typing, backspace, forward_delete };

  std::size_t room() const;  // bytes that may still go in, in place of the selection
  void replace_selection(std::string_view with, Step step = Step::other);
  void change(std::size_t from, std::size_t to, std::string_view with, Step step);

  std::string m_text;
  std::optional<std::string> m_undo;  // the text before the last unit
  Step m_last_step = Step::other;     // the kind of step that ended the last unit
  std::size_t m_step_end = 0;         // where the caret stood after it
  std::size_t m_caret = 0;
  std::size_t m_anchor = 0;
  int m_limit = 0;
};

}  // namespace sim
