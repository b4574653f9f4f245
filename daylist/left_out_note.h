#pragma once
// The note of the lines a list leaves out, at the end of the page or the
// CSV (Shift-JIS).
#include <string>
#include <vector>

#include "daylist/slot_rows.h"

// "次の行は記録の形でないので、一覧に入れていません。"
extern const char* const left_out_heading;

// "c:\KOV\5.txt: 形の合わない記録行 2 行（3, 7 番目）、空白だけの行 1 行"
std::string LeftOutLine(const LeftOut& left_out);

// A record's text as the lists show it: empty for "----", which the
// registration writes for an entry without text.
std::string ShownText(const std::string& text);
