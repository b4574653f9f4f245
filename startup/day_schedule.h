#pragma once
// The day schedule: the days of the month on which entries are taken.
class TCK2Window;

// Reads "C:\KOV0\FRMDAY.txt" into the schedule, or ends the program.
void ReadDaySchedule(TCK2Window& window);
// Finds today in the schedule and labels the three day boxes, or ends the
// program.
void FindToday(TCK2Window& window);
