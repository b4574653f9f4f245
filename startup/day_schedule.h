#pragma once
// The day schedule: the days of the month on which entries are taken.
#include <array>
#include <string>

#include "core/notices.h"
#include "core/program_state.h"

// Reads "C:\KOV0\FRMDAY.txt" into the schedule, or ends the program.
void ReadDaySchedule(ProgramState& state, Notices& notices);

// The labels of the three day boxes.
using DayLabels = std::array<std::string, 3>;

// Finds today in the schedule and blocks the days it cannot offer, or ends
// the program. Returns the labels of the day boxes.
DayLabels FindToday(ProgramState& state, Notices& notices);
