#pragma once
class TCK2Window;

// Reads the exit password from "C:\KOV0\MIRPASW.txt" and sets the lock
// state; a password the operator could never type ends the program.
void ReadExitPassword(TCK2Window& window);
