/*
 * Reads slot files as records and builds the lines written to them. RecordReader pulls bytes from
 * one sys::File through ReadLine, which Next and Skip share, so its last byte and blank-line count
 * grow as the file is read; FormatRecord and BackupLine only shape text.
 */
#include "registration/record_lines.h"

namespace {

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}

bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}

std::string RightAligned(std::string_view field, std::size_t width) {
  std::string out;
  if (field.size() < width)
    out.assign(width - field.size(), ' ');
  out += field;
  return out;
}

}  // namespace

// A CR LF pair leaves an empty line between its two bytes; that line holds neither kind of byte,
// so it is passed over without counting as blank. A last record with no line end still returns
// true, and the next call ends.
bool RecordReader::ReadLine(std::string* line) {
  for (;;) {
    bool holds_record = false;
    bool holds_blank = false;
    int c;
    while ((c = file_.get()) != -1) {
      last_byte_ = c;
      if (IsLineEnd(c))
        break;
      if (IsBlank(c))
        holds_blank = true;
      else
        holds_record = true;
      if (line)
        line->push_back(static_cast<char>(c));
    }
    if (holds_record)
      return true;
    if (holds_blank)
      ++blank_lines_;
    if (c == -1)
      return false;
    if (line)
      line->clear();
  }
}

std::optional<std::string> RecordReader::Next() {
  std::string line;
  if (!ReadLine(&line))
    return std::nullopt;
  return line;
}

bool RecordReader::Skip() {
  return ReadLine(nullptr);
}

std::string FormatRecord(std::string_view number, std::string_view name, std::string_view text) {
  std::string record = RightAligned(number, 15);
  record += "  ";
  record += RightAligned(name, 18);
  record += "   ";
  record += text;
  record += "  \r\n";
  return record;
}

// Example: "abc  " becomes "abc \r\n", and an empty record becomes " \r\n".
std::string BackupLine(std::string_view record) {
  std::size_t end = record.size();
  while (end > 0 && IsBlank(record[end - 1]))
    --end;
  std::string line(record.substr(0, end));
  line += " \r\n";
  return line;
}
