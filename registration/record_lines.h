#pragma once
// Slot files read as lines. CR and LF end a line; a line that holds anything
// besides blanks and tabs is one record.
#include <optional>
#include <string>
#include <string_view>

#include "sys/files.h"

class RecordReader {
 public:
  explicit RecordReader(sys::File& file) : file_(file) {}

  // The next record line, without its line end; nothing at the end of the file.
  std::optional<std::string> Next();
  // Skips over the next record; false at the end of the file.
  bool Skip();
  // The file is not empty and its last byte is not a line feed (it was
  // edited by hand): a record appended to it needs a line end first.
  bool NeedsLineEnd() const { return last_byte_ != -1 && last_byte_ != '\n'; }
  // Lines passed over so far that held blanks or tabs and nothing else.
  int BlankLines() const { return blank_lines_; }

 private:
  // Reads to the end of the next line; false when the file has ended
  // without another record.
  bool ReadLine(std::string* line);

  sys::File& file_;
  int last_byte_ = -1;
  int blank_lines_ = 0;
};

// "%15s  %18s   %s  " and CR LF: the number right-aligned in 15 columns, the
// name in 18, the text; fields longer than their width are written whole.
std::string FormatRecord(std::string_view number, std::string_view name, std::string_view text);

// A record line in the backup format: its trailing blanks become one blank,
// then CR LF.
std::string BackupLine(std::string_view record);
