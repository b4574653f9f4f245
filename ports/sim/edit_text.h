#pragma once
// The text of a single-line edit control with its caret, selection and one
// level of undo. Positions are byte offsets on Shift-JIS character
// boundaries.
//
// Undo works as in the Windows edit control: it keeps the text that the last
// changes took out and how much they put in at one place, and an undo puts
// the one back in place of the other, as a change of its own, so a second
// undo redoes. Text put in right after what was put in before (typed or
// pasted), or where a deletion took text out, joins that unit; deletions one
// after another at one place (backspaces, deletes) join theirs; anything
// else starts a new unit.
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
  std::size_t room() const;  // bytes that may still go in, in place of the selection
  void replace_selection(std::string_view with);
  void change(std::size_t from, std::size_t to, std::string_view with);

  std::string m_text;
  std::string m_undo_text;        // what the last unit took out
  std::size_t m_undo_at = 0;      // where
  std::size_t m_undo_put_in = 0;  // and how many bytes it put in there
  std::size_t m_caret = 0;
  std::size_t m_anchor = 0;
  int m_limit = 0;
};

}  // namespace sim
