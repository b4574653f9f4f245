#pragma once
// Calendar dates for month-end archiving: which date a registration is for,
// and the month a slot file is archived under.
#include <optional>
#include <string>

#include "sys/clock.h"

int DaysInMonth(int year, int month);

bool Earlier(const sys::Date& a, const sys::Date& b);
bool SameDate(const sys::Date& a, const sys::Date& b);

// The first date on or after `from` whose day of the month is `day` (1 to
// 31): `from` itself when its day is `day`, else later in its month, else the
// next month that has that day.
sys::Date NextDateOnDay(const sys::Date& from, int day);

// "2026-11-05" and back; nothing for text that is no valid date.
std::string DateText(const sys::Date& date);
std::optional<sys::Date> ParseDate(const std::string& text);

// "2026-11": the name of a month's archive folder.
std::string MonthText(const sys::Date& date);
