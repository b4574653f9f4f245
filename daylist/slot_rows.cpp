/*
 * Turns a slot file into rows of parsed records. ReadSlotFile opens the file, numbers each record
 * line that RecordReader yields, and hands it to ParseRecord. ParseRecord accepts only the exact
 * layout: a right-aligned number, two blanks, a right-aligned name, three blanks, the text, and
 * two trailing blanks. A line that fails keeps its position in left_out, and the blank-line count
 * comes from the reader.
 */
#include "daylist/slot_rows.h"

#include <algorithm>

#include "core/entry_number.h"
#include "core/lookup.h"
#include "daylist/list_fault.h"
#include "registration/record_lines.h"
#include "sys/files.h"

namespace {

constexpr std::size_t number_width = 15;
constexpr std::size_t name_width = 18;
constexpr std::string_view after_number = "  ";
constexpr std::string_view after_name = "   ";
constexpr std::string_view after_text = "  ";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A field right-aligned in `width` columns: blanks, then a run of non-blank
// bytes; one longer than the width stands alone. Returns the run and moves
// `rest` past it.
std::optional<std::string_view> RightAligned(std::string_view& rest, std::size_t width) {
  // Only spaces count as the leading padding; the run that follows ends at a space or a tab.
  const std::size_t blanks = rest.find_first_not_of(' ');
  if (blanks == std::string_view::npos)
    return std::nullopt;
  std::size_t end = blanks;
  while (end < rest.size() && !IsBlank(rest[end]))
    ++end;
  const std::size_t length = end - blanks;
  // The padding must be exact: in 15 columns the number "123" needs 12 leading spaces, and a
  // 20-byte name in 18 columns needs none.
  if (blanks != (length < width ? width - length : 0))
    return std::nullopt;
  const std::string_view field = rest.substr(blanks, length);
  rest.remove_prefix(end);
  return field;
}

bool Take(std::string_view& rest, std::string_view expected) {
  if (!rest.starts_with(expected))
    return false;
  rest.remove_prefix(expected.size());
  return true;
}

}  // namespace

std::optional<RecordFields> ParseRecord(std::string_view line) {
  std::string_view rest = line;
  const auto number = RightAligned(rest, number_width);
  // The number must be digits only and no longer than entry_number::max_digits.
  if (!number || number->size() > entry_number::max_digits ||
      !std::all_of(number->begin(), number->end(), IsDigit))
    return std::nullopt;
  if (!Take(rest, after_number))
    return std::nullopt;
  const auto name = RightAligned(rest, name_width);
  if (!name || !Take(rest, after_name) || !rest.ends_with(after_text))
    return std::nullopt;
  // What remains between the three blanks and the final two is the text, inner blanks included; an
  // empty text rejects the line.
  rest.remove_suffix(after_text.size());
  if (rest.empty())
    return std::nullopt;
  return RecordFields{std::string(*number), std::string(*name), std::string(rest)};
}

SlotContent ReadSlotFile(const std::string& path) {
  SlotContent content;
  content.left_out.path = path;
  auto file = sys::File::open(path, "rt");
  // A missing file is read as an empty slot with `found` still false; a file that exists but
  // cannot be opened throws instead.
  if (!file) {
    if (FileExists(path))
      throw ListFault{FaultKind::cannot_read, path};
    return content;
  }
  content.found = true;
  RecordReader reader(*file);
  // Every record line counts toward `position`, fitting or not, so a row's position matches the N
  // the registration announced.
  int position = 0;
  while (auto line = reader.Next()) {
    ++position;
    if (auto fields = ParseRecord(*line))
      content.rows.push_back(Row{position, std::move(*fields)});
    else
      content.left_out.positions.push_back(position);
  }
  content.left_out.blank_lines = reader.BlankLines();
  return content;
}
