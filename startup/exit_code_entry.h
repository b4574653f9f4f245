#pragma once
// What Close makes of the text read from the exit-code field. The rule takes
// the shared state, so it runs without a window in the unit tests.
#include <string_view>

#include "core/notices.h"
#include "core/program_state.h"

// The exit-code field holds at most this many bytes, and is read this far.
inline constexpr int exit_code_field_bytes = 26;
inline constexpr int exit_code_read_bytes = 12;

// The smallest code refused as too large.
inline constexpr int exit_code_too_large = 9999999;

// Takes `read` into ExitCodeText and EnteredCode. An empty text, every
// character that is not a digit and a code of 9999999 or more have their own
// box; after any of them EnteredCode is 0. Returns false when `read` is empty.
bool TakeExitCode(ProgramState& state, std::string_view read, Notices& notices);
