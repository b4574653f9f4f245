#pragma once
class TCK2Window;

// The install marker and the data directories: a first run creates them,
// writes the marker and ends; a normal run makes sure the directories exist.
void CheckInstallation(TCK2Window& window);
