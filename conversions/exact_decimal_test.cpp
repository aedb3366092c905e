/*
 * Checks the two halves of exact decimal handling apart: reading a text into sign, digits and
 * exponent, and rounding those digits to a number of decimals. Both run over tables whose rows put
 * the input text into any failure message. The rounding table goes through the reader first, so an
 * error in reading can surface there as well.
 */
#include "conversions/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace orbwrite {
namespace {

TEST(ExactDecimalTest, ReadsEveryDigitOfTheFormsFilesWrite) {
  // The exponent is the written one less the count of digits after the point: for "-.22483E-4", -4
  // - 5 = -9. Zero keeps its sign and exponent, so "0.000" gives no digits but still -3.
  const struct {
    const char* text;
    bool negative;
    const char* digits;
    std::int64_t exponent;
  } cases[] = {
      {"-.22483E-4", true, "22483", -9},
      {"0.00018852", false, "18852", -8},
      {"-1.6E-7", true, "16", -8},
      {"+10.84869164", false, "1084869164", -8},
      {"22569", false, "22569", 0},
      {"5.", false, "5", 0},
      {"1e+3", false, "1", 3},
      {"0.000", false, "", -3},
      {"-0", true, "", 0},
      // More digits than any binary float keeps.
      {"0.123456789012345678901234567", false, "123456789012345678901234567", -27},
  };
  for (const auto& c : cases) {
    const std::optional<ExactDecimal> value = ReadExactDecimal(c.text);
    // Ends the test on a refused text, since the checks below dereference the value.
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(value->negative, c.negative) << c.text;
    EXPECT_EQ(value->digits, c.digits) << c.text;
    EXPECT_EQ(value->exponent, c.exponent) << c.text;
  }
}

TEST(ExactDecimalTest, RefusesWhatIsNotWhollyANumber) {
  for (const char* text : {"", "-", ".", "+.", "1e", "1E+", "1.2.3", " 1", "1 ", "1,5", "0x10", "1D5", "nan",
                           "inf", "12-4", "--1", "1e5.5"}) {
    EXPECT_FALSE(ReadExactDecimal(text)) << '"' << text << '"';
  }
}

// Rounded on the text's own digits, halves away from zero: a half that no binary
// float holds exactly (34.24435, 0.000000125) still rounds up, and a carry runs
// through the nines.
TEST(ExactDecimalTest, RoundsHalvesAwayFromZeroOnTheDigits) {
  // "0.000000005" to 8 decimals keeps no digit, yet the 5 just past the cut rounds up to "1"; in
  // "0.0000000005" a zero stands there.
  const struct {
    const char* text;
    int decimals;
    const char* rounded;
  } cases[] = {
      {"34.24435", 4, "342444"},
      {"34.244349999", 4, "342443"},
      {"-34.24435", 4, "342444"},
      {"0.000000125", 8, "13"},
      {"-1.6E-7", 8, "16"},
      {"0.00000000499", 8, "0"},
      {"0.000000005", 8, "1"},
      {"0.0000000005", 8, "0"},
      {"9.999999995", 8, "1000000000"},
      {"0.99999995", 7, "10000000"},
      {"999.5", 0, "1000"},
      {"12", 3, "12000"},
      {"1E-3", 3, "1"},
      {"0", 4, "0"},
      {"0.00", 0, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundedDigits(*ReadExactDecimal(c.text), c.decimals), c.rounded) << c.text << " to " << c.decimals;
  }
}

}  // namespace
}  // namespace orbwrite
