#include "registration/top_list.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

TEST(TopListNames, LongNamesAreCutIntoPiecesOfTwentyBytes) {
  EXPECT_EQ(SplitNames("ABC", 20), Pieces{"ABC"});
  EXPECT_EQ(SplitNames("ABCDEFGHIJKLMNOPQRST", 20), Pieces{"ABCDEFGHIJKLMNOPQRST"});
  EXPECT_EQ(SplitNames("ABCDEFGHIJKLMNOPQRSTUVWX", 20), (Pieces{"ABCDEFGHIJKLMNOPQRST", "UVWX"}));
  EXPECT_EQ(SplitNames(std::string(45, 'x'), 20),
            (Pieces{std::string(20, 'x'), std::string(20, 'x'), std::string(5, 'x')}));
}

TEST(TopListNames, ACutNeverFallsInsideADoubleByteCharacter) {
  // 19 single bytes, then a double-byte character: the character starts the
  // next piece instead of being split.
  std::string word = std::string(19, 'a') + "\x88\x9f" + "b";
  EXPECT_EQ(SplitNames(word, 20), (Pieces{std::string(19, 'a'),
                                          "\x88\x9f"
                                          "b"}));
  // Ten double-byte characters fill a piece exactly.
  std::string kanji;
  for (int i = 0; i < 11; ++i)
    kanji += "\x88\x9f";
  EXPECT_EQ(SplitNames(kanji, 20), (Pieces{kanji.substr(0, 20), "\x88\x9f"}));
}

}  // namespace
