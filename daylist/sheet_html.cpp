/*
 * Builds the day sheet as one UTF-8 HTML page held in a string. SheetHtml writes the head with its
 * title and the fixed print style, then walks the half-days in order. It opens a section when a
 * half-day's date differs from the one before and closes it when the next one differs, so adjacent
 * half-days of one date share a section and a page. Each half-day becomes a table from
 * HalfDayTable, and the note of left-out lines follows the sections. All text, literals included,
 * goes through Html, so it is taken as Shift-JIS and converted.
 */
#include "daylist/sheet_html.h"

#include "daylist/left_out_note.h"
#include "sys/unicode.h"

namespace {

// Print rules: A4, each day from a new page, a table's head on every page it
// covers, no row split across pages. Fonts of a Japanese Windows first.
constexpr const char* page_style = R"(<style>
@page { size: A4 portrait; margin: 12mm 12mm 14mm 12mm; }
body { font-family: "Meiryo", "Yu Gothic", "MS PGothic", "IPAPGothic", "IPAGothic", sans-serif;
  font-size: 11pt; color: #000; background: #fff; margin: 0 auto; max-width: 186mm; }
section.day { break-after: page; page-break-after: always; }
section.day:last-of-type { break-after: auto; page-break-after: auto; }
h1 { font-size: 16pt; margin: 0 0 3mm 0; padding-bottom: 1mm; border-bottom: 2px solid #000; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; margin: 0 0 6mm 0; }
col.position { width: 4.5em; }
col.number { width: 6em; }
col.name { width: 15em; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 1px solid #555; padding: 1mm 2mm; text-align: left; vertical-align: top; }
th.title { font-size: 13pt; border: none; border-bottom: 1.5px solid #000; padding: 2mm 0 1mm 0; }
th.title span { font-weight: normal; margin-left: 1em; }
th.head { background: #e6e6e6; font-weight: bold; }
td.position, td.number { text-align: right; white-space: nowrap; }
td.name, td.text { overflow-wrap: anywhere; }
td.empty { color: #555; text-align: center; }
div.note { font-size: 9pt; border-top: 1px solid #000; padding-top: 2mm; }
div.note p { margin: 0 0 1mm 0; }
@media print {
  body { max-width: none; }
  th.head { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
</style>
)";

// Escapes the HTML characters of Shift-JIS text (a trail byte is never one
// of them) and converts it.
std::string Html(std::string_view text) {
  // Escaping works byte by byte on the Shift-JIS text; no trail byte equals any of these four
  // characters, so no two-byte character is broken.
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  // Converting after escaping works because the entity names are ASCII, which Shift-JIS and UTF-8
  // write alike.
  return sys::utf8_from_shift_jis(escaped);
}

// `kind` is also the CSS class from page_style: position and number cells are right-aligned and
// kept on one line, while name and text cells may wrap anywhere.
std::string Cell(const char* kind, std::string_view text) {
  return std::string("<td class=\"") + kind + "\">" + Html(text) + "</td>";
}

// The title row and the column heads both sit in thead, which page_style shows as a
// table-header-group, so both repeat on every printed page of a long table; three rows give the
// count "3 件".
std::string HalfDayTable(const HalfDayRows& half_day) {
  std::string html =
      "<table>\n<colgroup><col class=\"position\"><col class=\"number\"><col class=\"name\">"
      "<col class=\"text\"></colgroup>\n<thead>\n<tr><th class=\"title\" colspan=\"4\">" +
      Html(HalfDayTitle(half_day.date, half_day.half)) + "<span>" +
      Html(std::to_string(half_day.rows.size()) + " 件") + "</span></th></tr>\n";
  html += "<tr>";
  for (const char* head : {"番目", "番号", "名前", "文字"})
    html += "<th class=\"head\">" + Html(head) + "</th>";
  html += "</tr>\n</thead>\n<tbody>\n";
  // `position` is the row's record position in its slot file, not its index here, so the numbers
  // skip wherever a line was left out.
  for (const Row& row : half_day.rows) {
    html += "<tr>" + Cell("position", std::to_string(row.position)) +
            Cell("number", row.fields.number) + Cell("name", row.fields.name) +
            Cell("text", ShownText(row.fields.text)) + "</tr>\n";
  }
  // An empty half-day still gets its table, with one row spanning all four columns, so it still
  // shows on paper.
  if (half_day.rows.empty())
    html += "<tr><td class=\"empty\" colspan=\"4\">" + Html("登録はありません") + "</td></tr>\n";
  html += "</tbody>\n</table>\n";
  return html;
}

}  // namespace

std::string HalfDayTitle(const CivilDate& date, Half half) {
  return WrittenDate(date) + " " + HalfName(half);
}

std::string SheetHtml(const CivilDate& date, const ListRows& rows) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\">\n";
  html += "<title>" + Html("受付の一覧 " + WrittenDate(date)) + "</title>\n";
  html += page_style;
  html += "</head>\n<body>\n";
  for (std::size_t i = 0; i < rows.half_days.size(); ++i) {
    const HalfDayRows& half_day = rows.half_days[i];
    // For half-days dated 5, 5, 6: i=0 opens a section, i=1 closes it because the next date
    // differs, and i=2 opens and closes its own. This needs the half-days of one date to be
    // adjacent.
    const bool starts_day = i == 0 || !(rows.half_days[i - 1].date == half_day.date);
    if (starts_day)
      html += "<section class=\"day\">\n<h1>" + Html(WrittenDate(half_day.date)) + "</h1>\n";
    html += HalfDayTable(half_day);
    const bool ends_day =
        i + 1 == rows.half_days.size() || !(rows.half_days[i + 1].date == half_day.date);
    if (ends_day)
      html += "</section>\n";
  }
  // The note comes after the last section closes, so it prints below the last day rather than
  // inside any section.
  if (!rows.left_out.empty()) {
    html += "<div class=\"note\">\n<p>" + Html(left_out_heading) + "</p>\n";
    for (const LeftOut& left_out : rows.left_out)
      html += "<p>" + Html(LeftOutLine(left_out)) + "</p>\n";
    html += "</div>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}
