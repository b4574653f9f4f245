#pragma once
// The install marker and the data directories.
#include "core/notices.h"

// A first run creates the data directories, writes the marker and ends; a
// normal run makes sure the directories exist.
void CheckInstallation(Notices& notices);
