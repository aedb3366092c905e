/*
 * Checks the fixed-width layout of doubles, pattern by pattern, and the short display text of
 * integers. Each table walks one pattern through its three outcomes: a value that fits, one up to
 * four characters too wide, and one so wide that the exponential form takes over. Later tests
 * cover the second rounding of the 16-digit form, the limit of 24 positions, and the patterns that
 * must raise the fatal error.
 */
#include "conversions/format_using.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "base/fatal_error.h"

namespace orbwrite {
namespace {

// One row: the value, its whole expected text, and that text's size and leading blanks, counted
// separately from it.
struct FieldCase {
  double value;
  const char* text;
  std::size_t length;
  std::size_t leadingBlanks;
};

// A text of blanks alone counts in full, and an empty one gives 0.
std::size_t LeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text.size() : first;
}

// Every case is checked for its text; the length and leading blanks, given apart,
// keep a slip in a long expected text from going unnoticed.
void ExpectFields(std::string_view pattern, std::initializer_list<FieldCase> cases) {
  for (const FieldCase& c : cases) {
    const std::string text = FormatUsing(c.value, pattern);
    EXPECT_EQ(text, c.text) << c.value << " under " << pattern;
    EXPECT_EQ(text.size(), c.length) << c.value << " under " << pattern;
    EXPECT_EQ(LeadingBlanks(text), c.leadingBlanks) << c.value << " under " << pattern;
  }
}

TEST(FormatUsingTest, EpochPattern) {
  // 1234567890 has 10 integer digits for 5 positions, 5 over, so it turns exponential: 4 digits
  // before the point and exponent 10 - 4 = 6. 100000 is only 1 over and stays whole. -0.0 shows no
  // minus sign.
  ExpectFields("#####.########", {
      {93123.45678901, "93123.45678901", 14, 0},
      {1234.5, " 1234.50000000", 14, 1},
      {0.5, "    0.50000000", 14, 4},
      {0.0, "    0.00000000", 14, 4},
      {-0.0, "    0.00000000", 14, 4},
      {0.000000005, "    0.00000001", 14, 4},
      {0.000000004, "    0.00000000", 14, 4},
      {12345.123456785, "12345.12345679", 14, 0},
      {-1.5, "   -1.50000000", 14, 3},
      {-0.5, "   -0.50000000", 14, 3},
      {-9999.5, "-9999.50000000", 14, 0},
      {-12345.5, "%-12345.50000000", 16, 0},
      {100000.0, "%100000.00000000", 16, 0},
      {1234567890.0, "% 1234.56789000D+06", 19, 0},
      {-1234567890.0, "%-1234.56789000D+06", 19, 0},
  });
}

TEST(FormatUsingTest, AnglePattern) {
  // Width is judged after rounding, so 999.99995 becomes 1000.0000 and is one over. The exponent
  // is taken after rounding too: -9.99999999E298 carries to 300 integer digits, two stand before
  // the point, and 298 is written as "%8". 1E100 gives 101 - 2 = 99, the largest exponent shown in
  // full.
  ExpectFields("###.####", {
      {98.1234, " 98.1234", 8, 1},
      {0.0, "  0.0000", 8, 2},
      {0.00005, "  0.0001", 8, 2},
      {0.00004, "  0.0000", 8, 2},
      {359.99995, "360.0000", 8, 0},
      {-10.5, "-10.5000", 8, 0},
      {-0.00004, " -0.0000", 8, 1},
      {-100.5, "%-100.5000", 10, 0},
      {1000.5, "%1000.5000", 10, 0},
      {999.99995, "%1000.0000", 10, 0},
      {9999999.0, "%9999999.0000", 13, 0},
      {12345678.0, "% 12.3457D+06", 13, 0},
      {-12345678.0, "%-12.3457D+06", 13, 0},
      {1E150, "% 10.0000D+%9", 13, 0},
      {1E100, "% 10.0000D+99", 13, 0},
      {-9.99999999E298, "%-10.0000D+%8", 13, 0},
  });
}

TEST(FormatUsingTest, EccentricityPattern) {
  // Without integer positions the minus sign always counts as excess. In the exponential form that
  // adds a second "%" to the one already written, as for -12345.5.
  ExpectFields(".#######", {
      {0.0006703, ".0006703", 8, 0},
      {0.1234567, ".1234567", 8, 0},
      {0.0, ".0000000", 8, 0},
      {0.00000005, ".0000001", 8, 0},
      {0.99999995, "%1.0000000", 10, 0},
      {1.5, "%1.5000000", 10, 0},
      {1234.5, "%1234.5000000", 13, 0},
      {12345.5, "%.1234550D+05", 13, 0},
      {-0.5, "%-.5000000", 10, 0},
      {-12345.5, "%%-.1234550D+05", 15, 0},
  });
}

TEST(FormatUsingTest, MeanMotionPattern) {
  ExpectFields("##.########", {
      {15.72125391, "15.72125391", 11, 0},
      {1.0027, " 1.00270000", 11, 1},
      {0.5, " 0.50000000", 11, 1},
      {0.0, " 0.00000000", 11, 1},
      {-0.5, "-0.50000000", 11, 0},
      {99.999999995, "%100.00000000", 13, 0},
      {123456.0, "%123456.00000000", 16, 0},
      {1234567.0, "% 1.23456700D+06", 16, 0},
  });
}

TEST(FormatUsingTest, FirstDerivativePattern) {
  // -0.000000001 rounds to zero but keeps its sign, which has no position here and so brings the
  // "%".
  ExpectFields(".########", {
      {0.00012345, ".00012345", 9, 0},
      {-0.00012345, "%-.00012345", 11, 0},
      {0.0, ".00000000", 9, 0},
      {0.000000005, ".00000001", 9, 0},
      {-0.000000001, "%-.00000000", 11, 0},
      {1.5, "%1.50000000", 11, 0},
      {-1000.0, "%%-.10000000D+04", 16, 0},
  });
}

TEST(FormatUsingTest, RoundsTheSixteenDigitFormAgainHalvesUp) {
  // The double nearest 0.99999995 lies below it, so one correct rounding to seven
  // places would give .9999999; its 16-digit form is 0.99999995 exactly and rounds up.
  char exact[40];
  // std::to_chars writes no terminating null, so the returned end pointer bounds the text. The 18
  // characters compared are "0." and 16 digits.
  const auto end = std::to_chars(exact, exact + sizeof exact, 0.99999995,
                                 std::chars_format::fixed, 20).ptr;
  EXPECT_EQ(std::string(exact, end).substr(0, 18), "0.9999999499999999");
  EXPECT_EQ(FormatUsing(0.99999995, ".#######"), "%1.0000000");
  EXPECT_EQ(FormatUsing(0.99999995, "#.#######"), "1.0000000");
}

TEST(FormatUsingTest, OtherPatternsOfTheSameShape) {
  ExpectFields("###", {
      {2.5, "  3", 3, 2},
      {0.4, "  0", 3, 2},
      {-0.4, " -0", 3, 1},
      {-99.0, "-99", 3, 0},
      {12345.0, "%12345", 6, 0},
  });
  // Holding the sign's position would leave no digits at all under "#", so one is written
  // regardless: 1234567 gives "1" and exponent 7 - 1 = 6.
  ExpectFields("#", {
      {7.0, "7", 1, 0},
      {12345.0, "%12345", 6, 0},
      // Nothing after the point and one position: the sign's position is still held.
      {1234567.0, "%1D+06", 6, 0},
      {-1234567.0, "%%-1D+06", 8, 0},
  });
  ExpectFields("##.", {
      {12.5, "13.", 3, 0},
      {0.0, " 0.", 3, 1},
  });
  // One position before the point: in the exponential form it is the sign's, and a
  // positive value's empty sign position takes the "0" before the point.
  ExpectFields("#.##", {
      {12345678.0, "%0.12D+08", 9, 0},
      {-12345678.0, "%-.12D+08", 9, 0},
  });
}

TEST(FormatUsingTest, TwentyFourPositionsAtMost) {
  // 1E28 has 29 integer digits, 5 over; 23 stand before the point, which leaves 29 - 23 = 6 for
  // the exponent.
  const std::string twentyFour(24, '#');
  ExpectFields(twentyFour, {
      // The double nearest 1E23 lies below it: sixteen nines, then zeros.
      {1E23, " 99999999999999990000000", 24, 1},
      {5E23, "500000000000000000000000", 24, 0},
      {-5E23, "%-500000000000000000000000", 26, 0},
      {1E28, "% 10000000000000000000000D+06", 29, 0},
  });
  // The first row gives the longest text the layout can build, 2 + 1 + 1 + 23 + 4 = 31 characters,
  // within the field buffer's 32.
  ExpectFields("." + std::string(23, '#'), {
      {-1E10, "%%-.10000000000000000000000D+11", 31, 0},
      {0.5, ".50000000000000000000000", 24, 0},
  });
  // The pointer from c_str() belongs to a temporary string that lives until this whole call ends,
  // so the row must not be moved into a table declared beforehand.
  ExpectFields(std::string(23, '#') + ".", {
      {5.0, std::string(22, ' ').append("5.").c_str(), 24, 22},
  });
}

TEST(FormatUsingTest, RefusesPatternsItCannotLayOut) {
  // The point counts as a position, so 24 "#" and a point are already one too many.
  const std::string refused[] = {
      std::string(25, '#'), std::string(24, '#') + ".", "." + std::string(24, '#'),
      "", ".", "##,###", "#.#.#", "$##.##", "##.##-",
  };
  for (const std::string& pattern : refused) {
    try {
      FormatUsing(1.0, pattern);
      // Reached only when no error was raised; it records the failure and lets the remaining
      // patterns run.
      ADD_FAILURE() << "accepted \"" << pattern << "\"";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.message, "Illegal function call") << pattern;
    }
  }
}

TEST(IntegerDisplayTextTest, SignPositionDigitsAndOneBlank) {
  // The explicit integer types choose between the two overloads.
  EXPECT_EQ(IntegerDisplayText(std::int16_t{5}), " 5 ");
  EXPECT_EQ(IntegerDisplayText(std::int16_t{0}), " 0 ");
  EXPECT_EQ(IntegerDisplayText(std::int16_t{-12}), "-12 ");
  EXPECT_EQ(IntegerDisplayText(std::int16_t{32767}), " 32767 ");
  EXPECT_EQ(IntegerDisplayText(std::int16_t{-32768}), "-32768 ");
  EXPECT_EQ(IntegerDisplayText(std::int32_t{563}), " 563 ");
  EXPECT_EQ(IntegerDisplayText(std::int32_t{99999}), " 99999 ");
  EXPECT_EQ(IntegerDisplayText(std::int32_t{-2147483647 - 1}), "-2147483648 ");
}

}  // namespace
}  // namespace orbwrite
