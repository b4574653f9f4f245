#pragma once
// The days of a day sheet: the date and the next two days of the schedule
// (C:\KOV0\FRMDAY.txt), found as the registration window finds today and
// offered as its day boxes offer them. A day number of the schedule lower
// than the date's is in the next month.
#include <vector>

#include "daylist/calendar.h"

// Throws ListFault when the schedule is missing, is not one the registration
// starts with, or does not hold the date with a day after it.
std::vector<CivilDate> SheetDays(const CivilDate& date);

// The date that a day number of the schedule stands for, seen from `from`.
CivilDate ScheduledDate(const CivilDate& from, int day);
