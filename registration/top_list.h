#pragma once
// The top list: the twelve names beside the twelve name boxes.
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/program_state.h"

// Reads "C:\KOV0\TOP.txt" into the top list while the window is built.
void ReadTopList(ProgramState& state, Notices& notices);
// Fills the names the file did not supply with "---".
void FillTopList(ProgramState& state, Notices& notices, int count);

// The names one word of the top list gives: a word longer than `max_bytes`
// is cut into pieces, never inside a double-byte character.
std::vector<std::string> SplitNames(const std::string& word, std::size_t max_bytes);
