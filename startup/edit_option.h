#pragma once
class TCK2Window;

// Reads "C:\KOV0\MIREOP.txt": the text field is offered when it holds a
// number from 1 to 36. Sets the window's background colour to match.
void ReadEditOption(TCK2Window& window);
