#pragma once
class TCK2Window;

// Puts drive C in order, reads the control files and fills the window.
// Returns only when every step has passed; otherwise the program ends.
void RunStartupSequence(TCK2Window& window);
