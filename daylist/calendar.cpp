/*
 * Parses and writes the day list's dates and computes weekdays. The parsers accept only
 * fixed-width digit fields. ParseDate builds on ParseMonth, so a day is checked against that
 * month's length. The ISO writers reuse the registration calendar's DateText and MonthText.
 */
#include "daylist/calendar.h"

#include <array>

#include "registration/calendar.h"

namespace {

constexpr int first_year = 1601;
constexpr int last_year = 9999;

// Digits only, exactly `width` of them.
std::optional<int> FixedNumber(std::string_view text, std::size_t width) {
  // The width check makes "2026-1" or "26" fail instead of parsing as shorter numbers.
  if (text.size() != width)
    return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

const std::array<const char*, 7> weekday_names = {"日", "月", "火", "水", "木", "金", "土"};

}  // namespace

int DaysInMonth(CivilMonth month) {
  return ::DaysInMonth(month.year, month.month);
}

CivilMonth MonthOf(const CivilDate& date) {
  return CivilMonth{date.year, date.month};
}

CivilMonth NextMonth(CivilMonth month) {
  if (month.month == 12)
    return CivilMonth{month.year + 1, 1};
  return CivilMonth{month.year, month.month + 1};
}

int Weekday(const CivilDate& date) {
  // Days from 1970-01-01 (a Thursday), by the count of days before each
  // March-based year.
  const int y = date.month <= 2 ? date.year - 1 : date.year;
  // This rounds down for negative years, so years before 0 fall in the era below.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int year_of_era = y - era * 400;
  const int month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
  const int day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // Trace for 1970-01-01: y 1969, era 4, year_of_era 369, month_from_march 10, day_of_year 306,
  // day_of_era 135080, days 0. That gives weekday 4, Thursday.
  const long days = static_cast<long>(era) * 146097 + day_of_era - 719468;
  const long weekday = (days + 4) % 7;
  // The % operator keeps the sign of a negative day count, so the remainder is moved back into 0
  // to 6.
  return static_cast<int>(weekday >= 0 ? weekday : weekday + 7);
}

std::optional<CivilDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    return std::nullopt;
  const auto month = ParseMonth(text.substr(0, 7));
  const auto day = FixedNumber(text.substr(8), 2);
  // Example: "2026-02-30" fails here because February 2026 has 28 days.
  if (!month || !day || *day < 1 || *day > DaysInMonth(*month))
    return std::nullopt;
  return CivilDate{month->year, month->month, *day};
}

std::optional<CivilMonth> ParseMonth(std::string_view text) {
  if (text.size() != 7 || text[4] != '-')
    return std::nullopt;
  const auto year = FixedNumber(text.substr(0, 4), 4);
  const auto month = FixedNumber(text.substr(5), 2);
  // Years outside 1601 to 9999 are refused, as are months outside 1 to 12.
  if (!year || !month || *year < first_year || *year > last_year || *month < 1 || *month > 12)
    return std::nullopt;
  return CivilMonth{*year, *month};
}

std::string IsoDate(const CivilDate& date) {
  return DateText(sys::Date{date.year, date.month, date.day});
}

std::string IsoMonth(CivilMonth month) {
  return MonthText(sys::Date{month.year, month.month, 1});
}

std::string WrittenDate(const CivilDate& date) {
  std::string text = std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
                     std::to_string(date.day) + "日";
  // A day past the month's end, such as the 31st of February, is still written, but without a
  // weekday.
  if (date.day <= DaysInMonth(MonthOf(date)))
    text += std::string("(") + weekday_names[static_cast<std::size_t>(Weekday(date))] + ")";
  return text;
}
