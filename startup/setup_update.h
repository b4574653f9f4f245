#pragma once
// Older installations kept their marker and day schedule at the root of
// drive C and had no control directory. These steps move their data aside.
#include "core/notices.h"

// Announces a setup when a data directory is missing, and deletes the day
// schedule saved by an earlier update.
void Setup(Notices& notices);
// 0 when the control directory was there; 11 when it had to be created.
int CheckDataDirectory(Notices& notices);
// Renames an older installation's files and directories to their saved
// names; saved copies in the way end the program through the erase prompt.
int Update(Notices& notices);
