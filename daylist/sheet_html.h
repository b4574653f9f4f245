#pragma once
// Rows to the day sheet: an HTML page in UTF-8 that the operator reads in
// the browser and prints on A4 as it is, one day to a page or more, each
// table's headings repeated on every page it covers.
#include <string>
#include <vector>

#include "daylist/calendar.h"
#include "daylist/day_rows.h"

// "2026年12月5日(土) 午前" (Shift-JIS).
std::string HalfDayTitle(const CivilDate& date, Half half);

// The page of the sheet of `date`: each half-day of `rows` as a table (番目,
// 番号, 名前, 文字) under its title and count, a day to a section; the note
// of the lines left out at its end.
std::string SheetHtml(const CivilDate& date, const ListRows& rows);
