/*
 * Tests three parts of the windowing layer that need no window: the character filter behind the
 * edits, the screen-class row chosen from the screen width, and the failure texts built from the
 * string table.
 */
#include <gtest/gtest.h>

#include "ui/failures.h"
#include "ui/filter_validator.h"
#include "window/layout.h"

namespace {

// "0-9" is read as a range. The slash and colon sit right beside the digits in ASCII and are
// refused, as is a double-byte character. IsValid accepts the empty string and refuses any text
// holding a character outside the set, a space included.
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

// The filter mixes a range with single characters and is case-sensitive: 'X' is allowed while 'x'
// is refused.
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
  // The upper edges are inclusive: 640 is still class 1 and 641 is class 2, 800 is class 2 and 801
  // is class 3, 1024 is class 3 and 1025 is class 4.
  const Case cases[] = {{320, 1, -140, 0}, {640, 1, -140, 0},  {641, 2, 20, 0}, {800, 2, 20, 0},
                        {801, 3, 140, 10}, {1024, 3, 140, 10}, {1025, 4, 0, 0}, {1920, 4, 0, 0}};
  for (const auto& c : cases) {
    const ScreenClassRow& row = ScreenClassFor(c.width);
    EXPECT_EQ(row.screen_class, c.screen_class) << c.width;
    // The list fields of the class 4 row are not checked.
    if (c.screen_class < 4) {
      EXPECT_EQ(row.list_left, c.list_left) << c.width;
      EXPECT_EQ(row.list_step, c.list_step) << c.width;
    }
  }
}

// Every message of the layer comes from the string table, with the window's
// name or the resource id in place of its "%s" or "%d".
TEST(LayerFailures, MessagesFromTheStringTable) {
  struct Case {
    ui::Failure failure;
    const char* argument;
    const char* text;
  };
  const Case cases[] = {
      {ui::Failure::window_create, "Velkorin.neexe", "ｳｨﾝﾄﾞｳ Velkorin.neexe の作成に失敗"},
      {ui::Failure::out_of_memory, "", "ﾒﾓﾘ不足"},
      {ui::Failure::unhandled_exception, "", "未処理の例外"},
      {ui::Failure::menu_load, "100", "ﾒﾆｭｰ 100 の読み込みに失敗"},
      {ui::Failure::gdi_object, "", "GDI ｵﾌﾞｼﾞｪｸﾄの作成に失敗"},
      {ui::Failure::dialog_create, "22000", "ﾀﾞｲｱﾛｸﾞ 22000 の作成に失敗"},
      {ui::Failure::resource_missing, "100", "ﾘｿｰｽ 100 が見つかりません"},
      // An argument that looks like a format is put in as it is.
      {ui::Failure::window_create, "%d%s", "ｳｨﾝﾄﾞｳ %d%s の作成に失敗"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::FailureText(c.failure, c.argument), c.text) << c.text;
}

}  // namespace
