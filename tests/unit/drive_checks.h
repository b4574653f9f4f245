#pragma once
// What the fault and crash tests read back: record lines of a slot file and
// the positions a transcript showed.
#include <sstream>
#include <string>
#include <vector>

#include "registration/record_lines.h"

namespace checks {

// The transcript is UTF-8: "番目 です" of the position box.
inline const std::string position_mark = "\xE7\x95\xAA\xE7\x9B\xAE \xE3\x81\xA7\xE3\x81\x99";

// A record as the program writes it with the name "A", without CR LF.
inline std::string RecordLine(const std::string& number, const std::string& name = "A") {
  std::string line = FormatRecord(number, name, "----");
  return line.substr(0, line.size() - 2);
}

// The lines of a file that hold a record.
inline std::vector<std::string> RecordLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes + "\n") {
    if (c == '\r' || c == '\n') {
      if (line.find_first_not_of(" \t") != std::string::npos)
        lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

inline std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline bool ShowsPosition(const std::string& transcript_line) {
  return transcript_line.find(position_mark) != std::string::npos;
}

}  // namespace checks
