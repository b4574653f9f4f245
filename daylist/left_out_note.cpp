/*
 * Writes the note lines for rows a list left out, and the text a list shows for a record.
 */
#include "daylist/left_out_note.h"

const char* const left_out_heading = "次の行は記録の形でないので、一覧に入れていません。";

std::string LeftOutLine(const LeftOut& left_out) {
  std::string line = left_out.path + ":";
  if (!left_out.positions.empty()) {
    line += " 形の合わない記録行 " + std::to_string(left_out.positions.size()) + " 行（";
    for (std::size_t i = 0; i < left_out.positions.size(); ++i)
      line += (i == 0 ? "" : ", ") + std::to_string(left_out.positions[i]);
    line += " 番目）";
  }
  if (left_out.blank_lines != 0) {
    // The blank-line count follows the positions after "、". With no positions it follows the path
    // after a space. With neither, the line is only the path and a colon.
    if (!left_out.positions.empty())
      line += "、";
    else
      line += " ";
    line += "空白だけの行 " + std::to_string(left_out.blank_lines) + " 行";
  }
  return line;
}

std::string ShownText(const std::string& text) {
  return text == "----" ? std::string() : text;
}
