#pragma once
// Which files hold the registrations of a date's half-day. The registration
// writes a day's half into the slot file of its day of the month (5.txt,
// 5p.txt in C:\KOV), whatever the month; the month-end archive keeps a
// month's slot files in C:\KOVARC\YYYY-MM\KOV, where a file that met a name
// already there took the next free one (5-2.txt, 5p-2.txt, ...).
#include <string>
#include <vector>

#include "daylist/calendar.h"
#include "daylist/half_day.h"

// "C:\KOVARC\2026-12\KOV".
std::string ArchiveFolder(CivilMonth month);

// Copy 1 is "...\KOV\5.txt" (or "5p.txt"), copy k "...\KOV\5-k.txt".
std::string ArchivedSlotPath(CivilMonth month, int day, Half half, int copy);

// "c:\KOV\5.txt" or "c:\KOV\5p.txt", as the registration names them.
const std::string& LiveSlotPath(int day, Half half);

// The files, in order: the archive's copies of the day that exist, then the
// live slot file when the date's month is not before `this_month` (a live
// file carries no month, so it is taken as this month's, or as next month's
// for a day the schedule reaches into it).
std::vector<std::string> SlotFilesOf(const CivilDate& date, Half half, CivilMonth this_month);
