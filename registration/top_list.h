#pragma once
// The top list: the twelve names beside the twelve name boxes.
#include <string>
#include <vector>

class TCK2Window;

// Reads "C:\KOV0\TOP.txt" into the top list while the window is built.
void ReadTopList(TCK2Window& window);
// Fills the names the file did not supply with "---".
void FillTopList(TCK2Window& window, int count);
// Puts the names into the name labels.
void ShowTopList(TCK2Window& window);

// The names one word of the top list gives: a word longer than `max_bytes`
// is cut into pieces, never inside a double-byte character.
std::vector<std::string> SplitNames(const std::string& word, std::size_t max_bytes);
