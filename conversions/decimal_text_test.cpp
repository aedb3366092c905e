/*
 * Checks the texts of DecimalText and BareDecimalText, and beneath them the digit forms of
 * DecimalDigits and RoundDigits. A double's text depends on both digit functions in turn, so when
 * a text test fails, the digit form tests help tell wrong digits from a wrong layout. The tables
 * place values around the limits where the code changes path: the range of fixed notation, 1E16,
 * and a carry out of the first digit.
 */
#include "conversions/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "conversions/digit_form.h"

namespace orbwrite {
namespace {

struct DoubleCase {
  double value;
  const char* text;
};

TEST(DecimalTextTest, DoublesGiveTheShortestTextAfterASignPosition) {
  // Two rows differ only in where the carry lands: 99999999999999.99 becomes D "1" with k 15 and
  // is still written out, while 999999999999999.9 becomes D "1" with k 16 and needs an exponent.
  // 0.0000123456789012345 has a small exponent but 15 digits after four zeros, 19 places in all,
  // so it leaves fixed notation although 0.000001 does not.
  const DoubleCase cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {42.0, " 42"},
      {-7.0, "-7"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {15.5, " 15.5"},
      {100000.0, " 100000"},
      {1.0 / 3.0, " .333333333333333"},
      {6702.999999999999, " 6703"},
      {6703.000000000001, " 6703"},
      {123456789012345.0, " 123456789012345"},
      {99999999999999.99, " 100000000000000"},
      {999999999999999.9, " 1D+15"},
      {1234567890123456.0, " 1.23456789012346D+15"},
      {1E15, " 1D+15"},
      {0.000001, " .000001"},
      {1E-15, " .000000000000001"},
      {1.5E-15, " 1.5D-15"},
      {0.0000123456789012345, " 1.23456789012345D-05"},
      {1.23456789012345E-5, " 1.23456789012345D-05"},
      {1E100, " 1D+100"},
      {1E-100, " 1D-100"},
      {-2.5E-200, "-2.5D-200"},
      {std::numeric_limits<double>::max(), " 1.79769313486232D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247D-324"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
  }
}

TEST(DecimalTextTest, RoundsTwiceFirstTo16ThenTo15DigitsHalvesUp) {
  // Exactly 18155.304640507245494...: 16 digits give ...5072455 -> ...507245,
  // and 15 digits then round that half up. A single rounding would end in 2.
  EXPECT_EQ(DecimalText(18155.304640507245), " 18155.3046405073");
}

TEST(DecimalTextTest, IntegersIncludingTheMostNegative) {
  // The typed braces choose the overload; a bare literal is an int and would pass the 16-bit one
  // by.
  EXPECT_EQ(DecimalText(std::int16_t{0}), " 0");
  EXPECT_EQ(DecimalText(std::int16_t{5}), " 5");
  EXPECT_EQ(DecimalText(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(DecimalText(std::int16_t{32767}), " 32767");
  // The minimum is spelled as a subtraction because 2147483648 alone does not fit a 32-bit int.
  EXPECT_EQ(DecimalText(std::int32_t{-2147483647 - 1}), "-2147483648");
  EXPECT_EQ(DecimalText(std::int32_t{2147483647}), " 2147483647");
  EXPECT_EQ(DecimalText(std::int32_t{25544}), " 25544");
}

TEST(DecimalTextTest, BareTextDropsTheSignPositionsBlankOnly) {
  EXPECT_EQ(BareDecimalText(-7.0), "-7");
  EXPECT_EQ(BareDecimalText(7.0), "7");
  EXPECT_EQ(BareDecimalText(0.5), ".5");
  EXPECT_EQ(BareDecimalText(std::int32_t{0}), "0");
  EXPECT_EQ(BareDecimalText(std::int32_t{-2147483647 - 1}), "-2147483648");
}

TEST(DigitFormTest, DecimalDigitsGivesSixteenCorrectlyRoundedDigits) {
  DigitForm third = DecimalDigits(1.0 / 3.0);
  EXPECT_EQ(third.digits, "3333333333333333");
  EXPECT_EQ(third.pointPosition, 0);

  DigitForm negative = DecimalDigits(-2500.0);
  EXPECT_TRUE(negative.negative);
  EXPECT_EQ(negative.digits, "25");
  EXPECT_EQ(negative.pointPosition, 4);

  DigitForm small = DecimalDigits(0.00705);
  EXPECT_EQ(small.digits, "705");
  EXPECT_EQ(small.pointPosition, -2);

  // The double nearest 2.00005 lies below it, but its 16-digit form is the half.
  DigitForm half = DecimalDigits(2.00005);
  // Cut to five digits, this form gives "20001", because RoundDigits sees only the dropped 5 and
  // not on which side of the half the double lies.
  EXPECT_EQ(half.digits, "200005");
  EXPECT_EQ(half.pointPosition, 1);

  // Negative zero compares equal to 0, so DecimalDigits returns the default form before it looks
  // at the sign bit.
  DigitForm negativeZero = DecimalDigits(-0.0);
  EXPECT_FALSE(negativeZero.negative);
  EXPECT_TRUE(negativeZero.IsZero());
}

TEST(DigitFormTest, WholeNumbersAroundSixteenDigits) {
  struct Case {
    double value;
    const char* digits;
    int k;
  };
  // Whole numbers below 1E16 are converted as integers, and from 1E16 on they take the scientific
  // path. 9999999999999998 is the last double before that switch and 1E16 the first after it, so
  // the two rows hold the paths to the same convention for k.
  const Case cases[] = {
      {1.0, "1", 1},
      {-120.0, "12", 3},
      {2147483648.0, "2147483648", 10},
      {9999999999999998.0, "9999999999999998", 16},
      {1E16, "1", 17},
      {12345678901234568.0, "1234567890123457", 17},   // 17 digits round to 16
      {1E22, "1", 23},
  };
  for (const Case& c : cases) {
    const DigitForm form = DecimalDigits(c.value);
    EXPECT_EQ(form.digits, c.digits) << c.value;
    EXPECT_EQ(form.pointPosition, c.k) << c.value;
    EXPECT_EQ(form.negative, c.value < 0) << c.value;
  }
}

TEST(DigitFormTest, RoundDigitsTakesHalvesUpAndCarries) {
  struct Case {
    const char* digits;
    int k;
    int n;
    const char* roundedDigits;
    int roundedK;
  };
  // In "1201" the cut leaves "120", whose zero is dropped while k stays 2, since k counts from the
  // front of the digits. "123" is already short enough and comes back unchanged.
  const Case cases[] = {
      {"9995", 3, 3, "1", 4},  {"125", 1, 2, "13", 1}, {"124", 1, 2, "12", 1},
      {"45", 0, 0, "0", 0},    {"55", 0, 0, "1", 1},   {"1205", 2, 3, "121", 2},
      {"1201", 2, 3, "12", 2}, {"123", 5, 3, "123", 5}, {"19", -3, 1, "2", -3},
  };
  for (const Case& c : cases) {
    DigitForm form;
    // Set for every row, so that the "45" row also covers the separate return for a zero result.
    form.negative = true;
    form.digits = c.digits;
    form.pointPosition = c.k;
    const DigitForm rounded = RoundDigits(form, c.n);
    EXPECT_EQ(rounded.digits, c.roundedDigits) << c.digits << " to " << c.n;
    EXPECT_EQ(rounded.pointPosition, c.roundedK) << c.digits << " to " << c.n;
    EXPECT_TRUE(rounded.negative) << "the sign is kept, also for zero";
  }
}

// The precondition is checked in every build; a negative count would index before
// the digits.
TEST(DigitFormDeathTest, RoundDigitsRefusesANegativeCount) {
  const DigitForm form = DecimalDigits(1.5);
  // The pattern is matched against the message assert prints, so it must change together with the
  // condition in RoundDigits.
  EXPECT_DEATH(RoundDigits(form, -1), "digitCount >= 0");
}

}  // namespace
}  // namespace orbwrite
