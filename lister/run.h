#pragma once
// One run of the day list: the day sheet or the month's CSV, written to the
// list folder and opened with the system's program for it. A fault is told
// in one box; nothing is left half-written.
#include <string>
#include <vector>

#include "core/notices.h"

// The caption of the day list's boxes.
extern const char* const list_caption;

// The exit status: 0 when the list is written and opened, 1 after a fault.
int RunLister(const std::vector<std::string>& arguments, Notices& notices);
