/*
 * Builds the month CSV. CsvLine joins fields made by CsvField with commas and ends each line with
 * CR LF. MonthCsv emits a header, then a row per registration in ListRows order, then the note
 * rows.
 */
#include "daylist/month_csv.h"

#include "daylist/left_out_note.h"

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::string_view formula_starts = "=+-@";
constexpr std::string_view needs_quotes = ",\"\r\n";

std::string CsvLine(std::initializer_list<std::string_view> fields) {
  std::string line;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first)
      line += ',';
    line += CsvField(field);
    first = false;
  }
  line += line_end;
  return line;
}

// Trail bytes of Shift-JIS are 0x40 and above: a search for these ASCII
// bytes finds only themselves.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string CsvField(std::string_view text) {
  std::string field;
  // The apostrophe goes in before the quoting check, so it ends up inside any quotes. For example,
  // =A1,B becomes '=A1,B and then, because of its comma, is written between double quotes.
  if (!text.empty() && formula_starts.find(text.front()) != std::string_view::npos)
    field = "'";
  field += text;
  const bool quoted = field.find_first_of(needs_quotes) != std::string::npos ||
                      (!field.empty() && (IsBlank(field.front()) || IsBlank(field.back())));
  if (!quoted)
    return field;
  std::string out = "\"";
  // Each double quote is doubled inside the quotes, so a"b is written as "a""b".
  for (char c : field) {
    out += c;
    if (c == '"')
      out += '"';
  }
  out += '"';
  return out;
}

std::string MonthCsv(const ListRows& rows) {
  std::string csv = CsvLine({"日付", "半日", "番目", "番号", "名前", "文字"});
  for (const HalfDayRows& half_day : rows.half_days) {
    const std::string date = IsoDate(half_day.date);
    for (const Row& row : half_day.rows) {
      // The text column passes through ShownText, so a record text of "----" appears as an empty
      // field.
      csv += CsvLine({date, HalfName(half_day.half), std::to_string(row.position),
                      row.fields.number, row.fields.name, ShownText(row.fields.text)});
    }
  }
  if (!rows.left_out.empty()) {
    // Note rows carry the heading and each file's line in the last column, leaving the other five
    // empty.
    csv += CsvLine({"注記", "", "", "", "", left_out_heading});
    for (const LeftOut& left_out : rows.left_out)
      csv += CsvLine({"注記", "", "", "", "", LeftOutLine(left_out)});
  }
  return csv;
}
