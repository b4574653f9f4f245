/*
 * Runs every word of one table through both number parsers: the whole-word parse must succeed only
 * for a sign and digits, the leading parse whenever a number starts the word, and each success
 * must give the table's value and out-of-range flag.
 */
#include "core/control_file.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NumberCase {
  const char* word;
  bool whole_ok;    // an optional sign and digits, nothing else
  bool leading_ok;  // starts with a number
  int value;
  bool out_of_range;
};

// Words beyond the int range come back clamped to INT_MAX or INT_MIN with the out-of-range flag
// set.
const NumberCase number_cases[] = {
    {"12", true, true, 12, false},
    {"+7", true, true, 7, false},
    {"-3", true, true, -3, false},
    {"0", true, true, 0, false},
    {"1000001", true, true, 1000001, false},
    {"2147483647", true, true, INT_MAX, false},
    {"2147483648", true, true, INT_MAX, true},
    {"-2147483648", true, true, INT_MIN, false},
    {"-2147483649", true, true, INT_MIN, true},
    {"99999999999999999999999", true, true, INT_MAX, true},
    {"12abc", false, true, 12, false},
    {"abc", false, false, 0, false},
    {"+", false, false, 0, false},
    {"-", false, false, 0, false},
    {"1.5", false, true, 1, false},
    {"\x82\x50", false, false, 0, false},
};

TEST(ControlFileNumbers, WholeAndLeadingWords) {
  for (const auto& c : number_cases) {
    SCOPED_TRACE(c.word);
    auto whole = ParseWholeNumber(c.word);
    // ASSERT ends the test at a mismatch, so an empty result is never read.
    ASSERT_EQ(whole.has_value(), c.whole_ok);
    if (whole) {
      EXPECT_EQ(whole->value, c.value);
      EXPECT_EQ(whole->out_of_range, c.out_of_range);
    }
    auto leading = ParseLeadingNumber(c.word);
    ASSERT_EQ(leading.has_value(), c.leading_ok);
    if (leading) {
      EXPECT_EQ(leading->value, c.value);
      EXPECT_EQ(leading->out_of_range, c.out_of_range);
    }
  }
}

}  // namespace
