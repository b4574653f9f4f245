#pragma once
// Rows to the month's CSV: Shift-JIS with CR LF, as Excel on a Japanese
// Windows opens it with a double-click; fields quoted as RFC 4180 says; a
// header row; the note of the lines left out as rows at its end.
#include <string>
#include <string_view>

#include "daylist/day_rows.h"

// One field: quoted when it holds a comma, a double quote, a line end or a
// blank at either end, its double quotes doubled. A text that a spreadsheet
// would take for a formula (= + - @ first) gets a "'" in front.
std::string CsvField(std::string_view text);

// 日付,半日,番目,番号,名前,文字 and a row a registration; then 注記 rows.
std::string MonthCsv(const ListRows& rows);
