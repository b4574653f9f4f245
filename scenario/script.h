#pragma once
// Reading a scenario script: one command a line, words separated by blanks,
// quoted words with escapes. Words come out as Shift-JIS bytes.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for a blank line or one whose first non-blank character is '#'.
bool is_blank_or_comment(std::string_view line);

// Splits one UTF-8 line into words converted to Shift-JIS. Inside double
// quotes the escapes \\ \" \n \r \t and \xNN are known; \xNN bytes go in as
// they are, after the conversion. Throws ScriptSyntaxError.
std::vector<std::string> split_words(std::string_view line);

// The lines of a script, without their line ends.
std::vector<std::string> split_lines(std::string_view script);

}  // namespace scenario
