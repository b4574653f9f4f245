#pragma once
// The rules by which Windows reads a path on drive C: where one name ends
// and the next begins in Shift-JIS text, which names it refuses and how long
// a path may be.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sim::windows_paths {

// MAX_PATH: a path and its terminating NUL, in UTF-16 units.
constexpr std::size_t max_path = 260;
// CreateDirectory leaves room for an 8.3 name below the new directory.
constexpr std::size_t max_directory_path = max_path - 12;
// The longest name of one file or directory.
constexpr std::size_t max_name = 255;

// The pieces between separators ('\' or '/'), walking whole characters: the
// trail byte 0x5C of a double-byte character such as "ソ" or "表" separates
// nothing.
std::vector<std::string_view> split(std::string_view path);

// Why Windows refuses a name (a NUL or another control byte, one of
// " * : < > ? |, or more than max_name characters); empty when it takes it.
std::string name_problem(std::string_view name);

// The characters of Shift-JIS text as Windows counts them in UTF-16 units:
// one for each character, single- or double-byte.
std::size_t length(std::string_view text);

// The path for a message: control bytes (a NUL among them, which would end
// the message early) written as \xNN.
std::string printable(std::string_view path);

}  // namespace sim::windows_paths
