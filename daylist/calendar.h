#pragma once
// Dates of the day list: the proleptic Gregorian calendar, the weekday, and
// the written forms the sheet and the files use.
#include <optional>
#include <string>
#include <string_view>

struct CivilDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct CivilMonth {
  int year = 0;
  int month = 0;

  friend auto operator<=>(const CivilMonth&, const CivilMonth&) = default;
};

int DaysInMonth(CivilMonth month);
CivilMonth MonthOf(const CivilDate& date);
CivilMonth NextMonth(CivilMonth month);

// 0 for Sunday to 6 for Saturday.
int Weekday(const CivilDate& date);

// "YYYY-MM-DD" of a date that exists; nothing otherwise.
std::optional<CivilDate> ParseDate(std::string_view text);
// "YYYY-MM"; nothing otherwise.
std::optional<CivilMonth> ParseMonth(std::string_view text);

// "2026-12-05" and "2026-12": names of files, the CSV's date column.
std::string IsoDate(const CivilDate& date);
std::string IsoMonth(CivilMonth month);

// "2026年12月5日(土)" (Shift-JIS). A day the month does not have (a 31 in a
// shorter month of the schedule) is written without a weekday.
std::string WrittenDate(const CivilDate& date);
