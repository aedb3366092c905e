#include "elements/alpha5.h"

#include <gtest/gtest.h>

namespace orbwrite {
namespace {

TEST(Alpha5Test, LettersSkipIAndO) {
  const struct {
    int value;
    char letter;
  } cases[] = {
      {10, 'A'}, {14, 'E'}, {17, 'H'}, {18, 'J'}, {22, 'N'}, {23, 'P'}, {33, 'Z'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Alpha5Letter(c.value), c.letter) << c.value;
    EXPECT_EQ(Alpha5Value(c.letter), c.value) << c.letter;
    EXPECT_EQ(Alpha5Value(static_cast<char>(c.letter - 'A' + 'a')), c.value) << c.letter;
  }
}

TEST(Alpha5Test, EveryValueRoundTrips) {
  for (int value = 10; value <= 33; ++value) {
    const char letter = Alpha5Letter(value);
    ASSERT_NE(letter, '\0') << value;
    EXPECT_NE(letter, 'I');
    EXPECT_NE(letter, 'O');
    EXPECT_EQ(Alpha5Value(letter), value) << letter;
  }
}

TEST(Alpha5Test, OutsideTheTable) {
  for (const int value : {-1, 0, 9, 34, 100}) EXPECT_EQ(Alpha5Letter(value), '\0') << value;
  // Every byte other than the 24 letters in either case has no value.
  int letters = 0;
  for (int code = -128; code < 128; ++code) {
    const char c = static_cast<char>(code);
    const int value = Alpha5Value(c);
    if (value == -1) continue;
    ++letters;
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << code;
  }
  EXPECT_EQ(letters, 48);
  for (const char c : {'I', 'i', 'O', 'o', '0', '1', ' ', '@', '[', '`', '{', '\0'}) {
    EXPECT_EQ(Alpha5Value(c), -1) << c;
  }
}

}  // namespace
}  // namespace orbwrite
