#include <gtest/gtest.h>

#include "ui/filter_validator.h"
#include "window/layout.h"

namespace {

TEST(FilterValidator, DigitsOnly) {
  ui::TFilterValidator digits("0-9");
  for (const char* ok : {"0", "5", "9"})
    EXPECT_TRUE(digits.IsValidInput(ok)) << ok;
  for (const char* refused : {"a", " ", "-", "\x82\x4f", "/", ":"}) {
    EXPECT_FALSE(digits.IsValidInput(refused)) << refused;
  }
  EXPECT_TRUE(digits.IsValid("0123456789"));
  EXPECT_TRUE(digits.IsValid(""));
  EXPECT_FALSE(digits.IsValid("12a"));
  EXPECT_FALSE(digits.IsValid(" 12"));
}

TEST(FilterValidator, RangesAndSingleCharacters) {
  ui::TFilterValidator set("a-cX_");
  EXPECT_TRUE(set.IsValid("abcX_"));
  EXPECT_FALSE(set.IsValid("d"));
  EXPECT_FALSE(set.IsValid("x"));
}

TEST(ScreenClasses, ChosenByWidth) {
  struct Case {
    int width, screen_class, list_left, list_step;
  };
  const Case cases[] = {{320, 1, -140, 0}, {640, 1, -140, 0},  {641, 2, 20, 0}, {800, 2, 20, 0},
                        {801, 3, 140, 10}, {1024, 3, 140, 10}, {1025, 4, 0, 0}, {1920, 4, 0, 0}};
  for (const auto& c : cases) {
    const ScreenClassRow& row = ScreenClassFor(c.width);
    EXPECT_EQ(row.screen_class, c.screen_class) << c.width;
    if (c.screen_class < 4) {
      EXPECT_EQ(row.list_left, c.list_left) << c.width;
      EXPECT_EQ(row.list_step, c.list_step) << c.width;
    }
  }
}

}  // namespace
