/*
 * Pins the edges of the trimming and digit helpers: empty and blank-only texts, tabs at the ends,
 * values outside the ten digits.
 */
#include "base/plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orbwrite {
namespace {

TEST(PlainTextTest, TrimRemovesOnlyCode32Blanks) {
  struct Case {
    const char* text;
    const char* left;
    const char* right;
    const char* both;
  };
  const Case cases[] = {
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
      {" x", "x", " x", "x"},
      {"\t x \t", "\t x \t", "\t x \t", "\t x \t"},
      {" \t x", "\t x", " \t x", "\t x"},
  };
  for (const Case& c : cases) {
    // The quotes make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(TrimLeft(c.text), c.left);
    EXPECT_EQ(TrimRight(c.text), c.right);
    EXPECT_EQ(Trim(c.text), c.both);
  }
}

TEST(PlainTextTest, IsDigitTakesTheTenDigitsOnly) {
  std::string digits;
  // Collecting the accepted values in order shows a missing digit as well as an extra one.
  for (int c = -1; c <= 255; ++c) {
    if (IsDigit(c)) digits += static_cast<char>(c);
  }
  EXPECT_EQ(digits, "0123456789");
  // This is -80 where char is signed and 176 where it isn't; a check that dropped the high bit
  // would see '0'.
  EXPECT_FALSE(IsDigit(static_cast<char>('0' + 128)));
}

TEST(PlainTextTest, AllDigitsNeedsAtLeastOneAndNothingElse) {
  EXPECT_TRUE(AllDigits("0"));
  EXPECT_TRUE(AllDigits("0006703"));
  for (const char* text : {"", " 1", "1 ", "1.5", "-1", "12a"}) EXPECT_FALSE(AllDigits(text)) << text;
}

}  // namespace
}  // namespace orbwrite
