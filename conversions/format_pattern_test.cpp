/*
 * Runs tables of numbers through FormatPattern, one pattern to a table, and compares whole texts,
 * blanks included. The patterns differ in what they strain: optional places, literal characters
 * around the digits, required zeros, and no integer places at all. Several rows sit just on or
 * below a rounding half, or carry into a new integer digit, because rounding comes before the
 * layout.
 */
#include "conversions/format_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace orbwrite {
namespace {

// The type of `value` picks the FormatPattern overload that a table exercises.
template <typename Value>
struct Case {
  Value value;
  const char* text;
};

// The array is taken by reference so that its length is deduced from the table.
template <typename Value, std::size_t count>
void ExpectTexts(const Case<Value> (&cases)[count], const char* pattern) {
  for (const Case<Value>& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, pattern), c.text) << c.value << " under \"" << pattern << '"';
  }
}

TEST(FormatPatternTest, ElementSetNumberUnderHashes) {
  const Case<std::int16_t> cases[] = {
      {0, ""},        {7, "7"},        {42, "42"},     {999, "999"},     {9999, "9999"},
      {12345, "12345"}, {32767, "32767"}, {-5, "-5"}, {-999, "-999"}, {-32768, "-32768"},
  };
  ExpectTexts(cases, "####");
}

TEST(FormatPatternTest, NoradNumberWithLiteralPrefixAndSuffix) {
  // The leading "1" is a literal, yet the minus sign goes in front of it. The least value is
  // written as -2147483647 - 1 because 2147483648 alone does not fit an int.
  const Case<std::int32_t> line1[] = {
      {0, "1 00000U "},
      {5, "1 00005U "},
      {25544, "1 25544U "},
      {99999, "1 99999U "},
      {100000, "1 100000U "},
      {2147483647, "1 2147483647U "},
      {-5, "-1 00005U "},
      {-25544, "-1 25544U "},
      {-2147483647 - 1, "-1 2147483648U "},
  };
  ExpectTexts(line1, "1 00000U ");

  const Case<std::int32_t> line2[] = {
      {0, "2 00000 "}, {5, "2 00005 "}, {25544, "2 25544 "}, {123456, "2 123456 "}, {-7, "-2 00007 "},
  };
  ExpectTexts(line2, "2 00000 ");
}

TEST(FormatPatternTest, EpochWithFiveIntegerAndEightFractionZeros) {
  // 95123.456789015 has 14 digits and keeps 5 + 8 = 13, so its last 5 rounds up. 99999.999999996
  // carries into a sixth integer digit, one more than the placeholders, and all six are written.
  const Case<double> cases[] = {
      {95123.45678901, "95123.45678901 "},
      {0.0, "00000.00000000 "},
      {1.5, "00001.50000000 "},
      {123.456, "00123.45600000 "},
      {95123.456789014, "95123.45678901 "},
      {95123.456789015, "95123.45678902 "},
      {1.000000005, "00001.00000001 "},
      {99999.99999999, "99999.99999999 "},
      {99999.999999996, "100000.00000000 "},
      {123456.5, "123456.50000000 "},
      {0.000000004, "00000.00000000 "},
      {0.000000005, "00000.00000001 "},
      {-1.25, "-00001.25000000 "},
      {-0.000000004, "00000.00000000 "},
      {-0.0, "00000.00000000 "},
  };
  ExpectTexts(cases, "00000.00000000 ");
}

TEST(FormatPatternTest, FractionOnlyPatternPutsIntegerDigitsBeforeThePoint) {
  // The first digit of 1E-10 lies two places past the last one kept, so it becomes zero without
  // rounding; that of 0.000000005 lies in the very next place and rounds up.
  const Case<double> cases[] = {
      {0.0, ".00000000  "},
      {0.00012345, ".00012345  "},
      {0.000123456, ".00012346  "},
      {0.000123455, ".00012346  "},
      {0.000000015, ".00000002  "},
      {0.000000025, ".00000003  "},
      {0.5, ".50000000  "},
      {0.000000004, ".00000000  "},
      {0.000000005, ".00000001  "},
      {1E-10, ".00000000  "},
      {0.999999995, "1.00000000  "},
      {1.5, "1.50000000  "},
      {12.25, "12.25000000  "},
  };
  ExpectTexts(cases, ".00000000  ");
}

TEST(FormatPatternTest, AnglesWithOptionalIntegerPlaces) {
  // -0.00004 rounds to zero and loses its sign; -0.00005 reaches the last place and keeps it.
  const Case<double> cases[] = {
      {0.0, "0.0000 "},
      {0.1, "0.1000 "},
      {0.05, "0.0500 "},
      {0.00004, "0.0000 "},
      {0.00005, "0.0001 "},
      {2.00005, "2.0001 "},      // the double lies below the half, its 16-digit form on it
      {5.0, "5.0000 "},
      {51.6416, "51.6416 "},
      {51.64165, "51.6417 "},
      {247.46, "247.4600 "},
      {359.99996, "360.0000 "},
      {999.99995, "1000.0000 "},
      {1234.5, "1234.5000 "},
      {-12.5, "-12.5000 "},
      {-0.00004, "0.0000 "},
      {-0.00005, "-0.0001 "},
      {-359.99996, "-360.0000 "},
      {1E20, "100000000000000000000.0000 "},
  };
  ExpectTexts(cases, "##0.0000 ");
}

TEST(FormatPatternTest, LargestDoubleKeepsEveryIntegerDigit) {
  // Sixteen significant digits, then zeros up to the point.
  const std::string expected = "1797693134862316" + std::string(293, '0') + ".0000 ";
  // That is 16 + 293 = 309 integer digits against three placeholders, so the text must grow far
  // past the pattern's length.
  EXPECT_EQ(FormatPattern(std::numeric_limits<double>::max(), "##0.0000 "), expected);
  EXPECT_EQ(FormatPattern(-std::numeric_limits<double>::max(), "##0.0000 "), "-" + expected);
}

}  // namespace
}  // namespace orbwrite
