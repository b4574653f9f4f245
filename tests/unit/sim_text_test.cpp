// Script words and transcript texts of the scenario language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/sim/windows_text.h"
#include "scenario/script.h"
#include "scenario/transcript_text.h"
#include "text/sjis.h"

namespace {

std::string utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

struct WordsCase {
  std::string line;
  std::vector<std::string> words;
};

TEST(SimScript, SplitsWords) {
  const WordsCase cases[] = {
      {"start", {"start"}},
      {"  click   1001  ", {"click", "1001"}},
      {"\tkey\tShift+Insert", {"key", "Shift+Insert"}},
      {"write C:\\KOV0\\A.txt \"a b\"", {"write", "C:\\KOV0\\A.txt", "a b"}},
      {"write x \"\\\\ \\\" \\n\\r\\t\"", {"write", "x", "\\ \" \n\r\t"}},
      {"write x \"\\x00\\xff\\x8A\"", {"write", "x", std::string("\0\xff\x8a", 3)}},
      {"write x \"\"", {"write", "x", ""}},
      {"type 1 " + utf8(u8"\"あ\""), {"type", "1", "\x82\xa0"}},
      {"type 1 " + utf8(u8"ｱ"), {"type", "1", "\xb1"}},
      {"type 1 \"" + utf8(u8"あ") + "\\x82\"", {"type", "1", "\x82\xa0\x82"}},
      {"start\r", {"start"}},
  };
  for (const WordsCase& c : cases) {
    EXPECT_EQ(scenario::split_words(c.line), c.words) << c.line;
  }
}

TEST(SimScript, RefusesBadWords) {
  const std::string lines[] = {
      "write x \"open", "write x \"bad \\q\"", "write x \"\\x4\"",
      "write x \"a\"b", "write x a\"b\"",      "write x \"" + utf8(u8"\U0001F600") + "\"",
  };
  for (const std::string& line : lines) {
    EXPECT_THROW(scenario::split_words(line), scenario::ScriptSyntaxError) << line;
  }
}

TEST(SimScript, BlankAndCommentLines) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},         {"   ", true},        {"# note", true},
      {"  # note", true}, {"start # x", false}, {"\r", true},
  };
  for (const auto& [line, blank] : cases)
    EXPECT_EQ(scenario::is_blank_or_comment(line), blank) << line;
}

TEST(SimScript, SplitsLines) {
  EXPECT_EQ(scenario::split_lines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(scenario::split_lines("a\n"), (std::vector<std::string>{"a"}));
}

TEST(SimTranscript, QuotesShiftJis) {
  auto in_quotes = [](std::string text) { return text.insert(0, 1, '"').append(1, '"'); };
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"\" \\ \r \n \t", "\"\\\" \\\\ \\r \\n \\t\""},
      {std::string("\x01\x7f\0", 3), "\"\\x01\\x7f\\x00\""},
      {"\x93\x6f\x98\x5e", in_quotes(utf8(u8"登録"))},
      {"\xb1\xb2", in_quotes(utf8(u8"ｱｲ"))},
      {"\x82", "\"\\x82\""},       // a lead byte at the end
      {"\x82\x20", "\"\\x82 \""},  // a lead byte without a trail byte
      {"\x80\xa0\xfd", "\"\\x80\\xa0\\xfd\""},
      {"\x81\x5c", in_quotes(utf8(u8"―"))},
      {"\\", "\"\\\\\""},
  };
  for (const auto& [sjis, shown] : cases)
    EXPECT_EQ(scenario::quoted(sjis), shown) << shown;
}

TEST(SimTranscript, PlainKeepsBackslashes) {
  EXPECT_EQ(scenario::plain("C:\\KOV0\\A.txt"), "C:\\KOV0\\A.txt");
  EXPECT_EQ(scenario::plain("C:\\\x82\xa0\x01"), "C:\\" + utf8(u8"あ") + "\\x01");
}

TEST(SimShiftJis, Characters) {
  EXPECT_EQ(sjis::characters("a\x82\xa0"
                             "b\x82"),
            (std::vector<std::string>{"a", "\x82\xa0", "b", "\x82"}));
  EXPECT_EQ(sjis::previous_boundary("a\x82\xa0", 3), 1u);
  EXPECT_EQ(sjis::previous_boundary("a\x82\xa0", 1), 0u);
  EXPECT_EQ(sjis::fit("a\x82\xa0"
                      "b",
                      2),
            1u);
  EXPECT_EQ(sjis::fit("a\x82\xa0"
                      "b",
                      3),
            3u);
  // The trail byte 0x41 is not a letter to fold.
  EXPECT_EQ(sjis::fold_case("AB\x83\x41"), "ab\x83\x41");
}

// Shift-JIS text as the Windows API gives it back after UTF-16 (checked
// against MultiByteToWideChar and WideCharToMultiByte of code page 932).
TEST(SimShiftJis, ComesBackFromUnicodeAsOnWindows) {
  const std::pair<std::string, std::string> cases[] = {
      {"AB", "AB"},
      {"\x82\xa0\xb1", "\x82\xa0\xb1"},  // あ, half-width ｱ
      {"AB\x83", "AB\x81\x45"},          // a lead byte at the end
      {"A\x83 B",
       "A\x81\x45"
       "B"},                                     // a lead byte takes any byte after it
      {"\x85\x40", "\x81\x45"},                  // a pair that is not defined
      {"\x81\x7f", "\x81\x45"},                  // a trail byte that is not one
      {"\xed\x40", "\xfa\x5c"},                  // NEC's row ED comes back as IBM's FA
      {"\x87\x40", "\x87\x40"},                  // NEC's row 13 stays
      {"\xf0\x40", "\xf0\x40"},                  // the user-defined area stays
      {"\x80\xa0\xfd\xff", "\x80\xa0\xfd\xff"},  // single bytes stay
  };
  for (const auto& [text, back] : cases)
    EXPECT_EQ(sim::through_unicode(text), back) << scenario::plain(text);
}

}  // namespace
