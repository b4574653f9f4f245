/*
 * Gregorian date arithmetic, comparison, formatting and parsing over sys::Date. ParseDate accepts
 * only valid dates in years 1 to 9999, checked through DaysInMonth. DateText and MonthText
 * zero-pad through Digits, so ParseDate reads back exactly what DateText writes for any such date.
 */
#include "registration/calendar.h"

#include <tuple>

namespace {

bool LeapYear(int year) {
  // 2024 and 2000 are leap years, and 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ValidDate(const sys::Date& date) {
  return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// Pads on the left only. A longer value is not cut, so Digits(12345, 4) gives "12345".
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

int DaysInMonth(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  // Out-of-range months give 0, so no day can pass the day check in ValidDate.
  return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

bool Earlier(const sys::Date& a, const sys::Date& b) {
  // Tuples compare field by field, year first, then month, then day.
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

bool SameDate(const sys::Date& a, const sys::Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

sys::Date NextDateOnDay(const sys::Date& from, int day) {
  sys::Date date{from.year, from.month, day};
  // A day outside 1 to 31 returns from unchanged.
  if (day < 1 || day > 31)
    return from;
  // A day already past in this month moves the search to the next month. From 2026-01-31 with day
  // 30, the search starts in February. February 2026 has 28 days, so it moves on and gives
  // 2026-03-30.
  if (day < from.day)
    date.month += 1;
  // A day that a month lacks (the 31st, the 30th in February) is in one of
  // the next two months.
  while (true) {
    // Going past December wraps to January of the next year.
    if (date.month > 12) {
      date.month = 1;
      date.year += 1;
    }
    if (day <= DaysInMonth(date.year, date.month))
      return date;
    date.month += 1;
  }
}

std::string DateText(const sys::Date& date) {
  return MonthText(date) + "-" + Digits(date.day, 2);
}

std::optional<sys::Date> ParseDate(const std::string& text) {
  // Only the exact form YYYY-MM-DD passes, with the dashes at positions 4 and 7.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    return std::nullopt;
  sys::Date date;
  int* parts[] = {&date.year, &date.month, &date.day};
  const std::size_t starts[] = {0, 5, 8};
  const std::size_t lengths[] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (std::size_t at = starts[i]; at < starts[i] + lengths[i]; ++at) {
      if (text[at] < '0' || text[at] > '9')
        return std::nullopt;
      *parts[i] = *parts[i] * 10 + (text[at] - '0');
    }
  }
  // Well-formed text that names no date, such as 2026-02-30, is refused here.
  if (!ValidDate(date))
    return std::nullopt;
  return date;
}

std::string MonthText(const sys::Date& date) {
  return Digits(date.year, 4) + "-" + Digits(date.month, 2);
}
