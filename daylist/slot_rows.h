#pragma once
// Records to rows. A slot file's record lines are numbered as the
// registration numbers them when it answers " N 番目 です ": the Nth line that
// holds more than blanks is position N, whatever is between them. A record
// line that does not fit the layout the registration writes, whole, keeps
// its position but gives no row; lines of blanks have no position. Both are
// counted for the note, never guessed at.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecordFields {
  std::string number;
  std::string name;
  std::string text;  // "----" when the entry had none
};

// The fields of a record line (without its line end) as FormatRecord lays
// them out: the number's digits right-aligned in 15 columns, two blanks, the
// name right-aligned in 18 (a longer name whole), three blanks, the text, two
// blanks. Nothing when the line is not one of these, whole.
std::optional<RecordFields> ParseRecord(std::string_view line);

struct Row {
  int position = 0;
  RecordFields fields;
};

// What a slot file held that gave no row.
struct LeftOut {
  std::string path;
  std::vector<int> positions;  // record lines that did not fit
  int blank_lines = 0;         // lines of blanks or tabs alone

  bool empty() const { return positions.empty() && blank_lines == 0; }
};

struct SlotContent {
  bool found = false;  // a missing file holds no entries
  std::vector<Row> rows;
  LeftOut left_out;
};

// Reads the file once, from its start to where it ends at that moment; a
// line being appended meanwhile is taken as it stands. Throws ListFault
// (cannot_read) when the file is there and cannot be read.
SlotContent ReadSlotFile(const std::string& path);
