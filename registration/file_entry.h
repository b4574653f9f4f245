#pragma once
// Files a checked entry in its slot and tells the operator its position.
#include "core/notices.h"
#include "core/program_state.h"

// Computes the slot, appends the record, notes the slot in the list files,
// then shows " N 番目 です ". An entry that could not be written is not
// noted, and its slot is forgotten.
void FileEntry(ProgramState& state, Notices& notices);
