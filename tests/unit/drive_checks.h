#pragma once
// What the fault and crash tests read back: record lines of a slot file and
// the positions a transcript showed.
#include <sstream>
#include <string>
#include <vector>

#include "registration/record_lines.h"

namespace checks {

// A drive for a normal start on the 5th, with the names A to L.
inline const std::vector<std::string> normal_drive = {
    "today 2026-12-05",
    "mkdir C:\\KOV0",
    "mkdir C:\\KOV",
    "mkdir C:\\KOV2",
    R"(write C:\KOV0\INSTMIRR.DEZ "DON'T REMOVE THIS \r\n")",
    R"(write C:\KOV0\FRMDAY.txt "3 5 10 12 20 25\r\n")",
    R"(write C:\KOV0\TOP.txt "A B C D E F G H I J K L\r\n")",
    R"(write C:\KOV0\MIRPASW.txt "1234\r\n")",
    R"(write C:\KOV0\MIREOP.txt "1\r\n")",
};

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
