/*
 * Pins down how typed text turns into a double: which characters count, how the result is rounded,
 * and when reading ends in a fatal error. Tables of text and expected value go through
 * ExpectValues, texts that must fail through ExpectFailures, both calling ParseNumber. The last
 * test calls ParseNumberPrefix to check the length as well. Values are mostly compared by bit
 * pattern, because several tests turn on the last bit or the sign of zero.
 */
#include "conversions/parse_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "testing/fatal_error_testing.h"

namespace orbwrite {
namespace {

// Tells +0 from -0, which == does not. For a positive finite double, adding 1 to the bits gives
// the next larger double, which the tests below use as "one unit".
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct TextCase {
  std::string text;
  double value;
};

void ExpectValues(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(Bits(ParseNumber(c.text)), Bits(c.value))
        << '"' << c.text << "\" gives " << ParseNumber(c.text) << ", expected " << c.value;
  }
}

struct FailureCase {
  std::string text;
  const char* message;
};

void ExpectFailures(const std::vector<FailureCase>& cases) {
  for (const FailureCase& c : cases) {
    EXPECT_EQ(FatalMessageOf([&] { ParseNumber(c.text); }), c.message) << '"' << c.text << '"';
  }
}

TEST(ParseNumberTest, DecimalSyntaxReadsAsFarAsANumberGoes) {
  // A carriage return is not among the blanks ParseNumberPrefix strips, so in "\r\n-1\n2" the
  // decimal scan itself has to pass over it. Negative zeros give +0 because DecimalValue returns
  // before it applies the sign when the significand is 0.
  ExpectValues({
      {"", 0.0},
      {"abc", 0.0},
      {"12abc", 12.0},
      {"1,000", 1.0},
      {"1.2.3", 1.2},
      {"..5", 0.0},        // the second point is taken in: no digits
      {"+.5", 0.5},
      {".", 0.0},
      {"-0", 0.0},         // +0, not -0
      {"-0.000", 0.0},
      {"-  1 2 .\t5", -12.5},
      {"\r\n-1\n2", -12.0},
      {"4 ", 4.0},
      {"  123", 123.0},
      {"\t\n 7", 7.0},
      {"1.5E3", 1500.0},
      {"1.5e3", 1500.0},
      {"1.5D3", 1500.0},
      {"1.5d+3", 1500.0},
      {"15E-1", 1.5},
      {"1 e 5", 100000.0},
      {"1 E - 2", 0.01},
      {"2E", 2.0},
      {"2E+", 2.0},
      {"2E-x", 2.0},
      {"1e5.5", 100000.0},
      {"5-4", 5.0},
      {".5-4", 0.5},
      {".-1234", 0.0},
      {"--5", 0.0},
      {"+-5", 0.0},
      {"0E99999", 0.0},
      {"-0E-99999", 0.0},
      {"007", 7.0},
      {"-5", -5.0},
      {"25544", 25544.0},
      {"95123.45678901", 95123.45678901},
      {".0006703", 0.0006703},
      {"15.72125391", 15.72125391},
  });
}

TEST(ParseNumberTest, EverySpellingOfOneNumberMeetsTheSameDigitsAndExponent) {
  // The exponent counts the digits before the point and the zeros after it.
  for (const char* text : {"125E-6", ".000125", "0.000125", "00.125e-3", "0.0000000000125E7",
                           "1 2 5 e - 6", "12.5D-5", "125000000000000000000000000E-30"}) {
    EXPECT_EQ(Bits(ParseNumber(text)), Bits(0.000125)) << text;
  }
  // Significant digits after the 19th are dropped but still count before the point:
  // 26 digits of which 19 are kept, then × 10^7, all exact.
  EXPECT_EQ(Bits(ParseNumber("10000000000000000000000009")), Bits(1E25));
  EXPECT_EQ(Bits(ParseNumber("10000000000000000000000000.5")), Bits(1E25));
}

TEST(ParseNumberTest, OnlyThe128CharactersAfterLeadingBlanksCount) {
  const std::string zeros127(127, '0');
  // The 5 is character 128, the last one read; one more zero in the next line pushes it to 129 and
  // out of reach.
  EXPECT_EQ(ParseNumber(zeros127 + "5"), 5.0);
  EXPECT_EQ(ParseNumber(zeros127 + "05"), 0.0);
  EXPECT_EQ(ParseNumber("  \t" + zeros127 + "5"), 5.0);
  EXPECT_EQ(ParseNumber(std::string(200, ' ') + "5"), 5.0);
  // Blanks inside the number use up the 128 characters although they add no digit: here the 2 is
  // character 129, below it is character 128.
  EXPECT_EQ(ParseNumber("1" + std::string(127, ' ') + "2"), 1.0);
  EXPECT_EQ(ParseNumber("1" + std::string(126, ' ') + "2"), 12.0);
}

TEST(ParseNumberTest, RoundingsInTheExtendedFormatShowInTheLastBit) {
  // Nearest would be 1.C2877EE4E26D5 × 2^-1; the roundings of 10^-3, 10^-16 and the
  // final one leave it one unit lower.
  EXPECT_EQ(Bits(ParseNumber(".87994")), 0x3FEC2877EE4E26D4u);
  EXPECT_EQ(Bits(ParseNumber(".87994")) + 1, Bits(0.87994));
  EXPECT_EQ(Bits(ParseNumber("9.91467E-13")) + 1, Bits(9.91467E-13));
  // Digits after the 19th are dropped, not rounded: the nearest double is above 1.
  EXPECT_EQ(Bits(ParseNumber("1.000000000000000111023")), Bits(1.0));
  // Half a unit above 1 is about 1.110223E-16. The full text adds 1.11023E-16 and rounds up, but
  // its first 19 digits add only 1.11E-16 and round down to 1.
  EXPECT_EQ(Bits(1.000000000000000111023), Bits(1.0) + 1);
}

TEST(ParseNumberTest, ExactlyThirtySixFiveDecimalFractionsComeOutOneUnitLow) {
  // strtod is correctly rounded, so it gives the nearest double.
  int oneUnitLow = 0;
  // Counts results that are too high or more than one unit low; there must be none.
  int otherwiseOff = 0;
  char text[8];
  for (int digits = 0; digits < 100000; ++digits) {
    // The zero padding makes 42 into ".00042", so the loop covers all five-digit fractions; point,
    // digits and terminator take 7 of the 8 bytes.
    std::snprintf(text, sizeof text, ".%05d", digits);
    const std::uint64_t parsed = Bits(ParseNumber(text));
    const std::uint64_t nearest = Bits(std::strtod(text, nullptr));
    if (parsed + 1 == nearest) {
      ++oneUnitLow;
    } else if (parsed != nearest) {
      ++otherwiseOff;
    }
  }
  // The count depends on the table entries and on the order of the roundings in ScaleByPowerOfTen,
  // so a change to either can move it.
  EXPECT_EQ(oneUnitLow, 36);
  EXPECT_EQ(otherwiseOff, 0);
}

TEST(ParseNumberTest, TheDoubleRangeEndsHalfAUnitAboveTheLargestDouble) {
  // The scale is clamped at -346, so 9999999999999999999E-365 is computed as nearly 10^-327, still
  // under half the smallest subnormal (about 2.5E-324), and gives 0. "-1E-99999" keeps its minus
  // because its significand is not 0.
  ExpectValues({
      {"1.7976931348623158E308", std::numeric_limits<double>::max()},
      {"-1.7976931348623158E308", -std::numeric_limits<double>::max()},
      {"1E-400", 0.0},
      {"1E-32767", 0.0},
      {"-1E-99999", -0.0},  // the sign is given after the rounding
      {"9999999999999999999E-365", 0.0},
      {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},  // stays subnormal
      {"2.2250738585072014E-308", std::numeric_limits<double>::min()},
  });
  // The overflow bound is about 1.797693134862315808E308, between the accepted ...158 and the
  // refused ...159. Exponents clamped down to 314 still land far above it.
  ExpectFailures({
      {"1.7976931348623159E308", "Overflow"},
      {"-1.7976931348623159E308", "Overflow"},
      {"1E400", "Overflow"},
      {"1E309", "Overflow"},
      {"1E32767", "Overflow"},
      {"1E99999", "Overflow"},
  });
}

TEST(ParseNumberTest, TypeMarksSetConditionsOnly) {
  // For "@" the limit is 9223372036854775807 after multiplying by 10000: 922337203685477 gives
  // 9223372036854770000 and fits, 922337203685478 does not.
  ExpectValues({
      {"25%", 25.0},
      {"25 %", 25.0},
      {"-32768%", -32768.0},
      {"32767%", 32767.0},
      {"%", 0.0},
      {"7#", 7.0},
      {"7!", 7.0},
      {"7.5#", 7.5},
      {"7E2!", 700.0},
      {"2147483647&", 2147483647.0},
      {"-2147483648&", -2147483648.0},
      {"1.2345@", 1.2345},
      {"-922337203685477@", -922337203685477.0},
      {"-0.0001@", -0.0001},
      {"12%x", 12.0},
  });
  // The conditions look at the spelling too: "2.%" and "2E0%" are whole in value but fail for the
  // written point or exponent, and "1.23450@" fails for its fifth decimal although that is a zero.
  ExpectFailures({
      {"40000%", "Type mismatch"},
      {"32768%", "Type mismatch"},
      {"2.5%", "Type mismatch"},
      {"2.%", "Type mismatch"},
      {"2E0%", "Type mismatch"},
      {"2E%", "Type mismatch"},
      {"2147483648&", "Type mismatch"},
      {"-2147483649&", "Type mismatch"},
      {"1.5&", "Type mismatch"},
      {"1.23456@", "Type mismatch"},
      {"1.23450@", "Type mismatch"},
      {"1E2@", "Type mismatch"},
      {"922337203685478@", "Type mismatch"},
  });
}

TEST(ParseNumberTest, RadixForms) {
  // "&HFFFF" is reread as 16 bits and gives -1, but with the mark "&" ParseRadix returns before
  // that step, hence 65535. A minus is refused only before a non-zero value, so "&H-0" passes.
  ExpectValues({
      {"&H1F", 31.0},
      {"&h1f", 31.0},
      {"  &H1F", 31.0},
      {"&O17", 15.0},
      {"&o17", 15.0},
      {"&17", 15.0},
      {"&18", 1.0},
      {"&8", 0.0},
      {"&", 0.0},
      {"&H", 0.0},
      {"& H1F", 0.0},      // no blanks are skipped after "&"
      {"&H 1F", 0.0},
      {"&H+1F", 31.0},
      {"&H-0", 0.0},
      {"&H1FG", 31.0},
      {"&HFFFF", -1.0},
      {"&H8000", -32768.0},
      {"&H7FFF", 32767.0},
      {"&H10000", 65536.0},
      {"&H7FFFFFFF", 2147483647.0},
      {"&H80000000", -2147483648.0},
      {"&HFFFFFFFF", -1.0},
      {"&O177777", -1.0},
      {"&37777777777", -1.0},
      {"&HFFFF&", 65535.0},
      {"&H7FFFFFFF&", 2147483647.0},
      {"&HFFFF%", -1.0},
      {"&H1F!", 31.0},
      {"&H1F#", 31.0},
      {"&H1F@", 31.0},
      {"&H10000 %", 65536.0},  // the mark must follow the digits directly
  });
  // &40000000000 is 4 × 8^10 = 2^32, the first value beyond 32 bits. The limit is tested after
  // each digit, so the 64-bit accumulator cannot wrap however many digits follow.
  ExpectFailures({
      {"&H-1", "Overflow"},
      {"&O-7", "Overflow"},
      {"&-1", "Overflow"},
      {"&H100000000", "Overflow"},
      {"&40000000000", "Overflow"},
      {"&H10000%", "Type mismatch"},
      {"&H80000000&", "Type mismatch"},
      {"&HFFFFFFFF&", "Type mismatch"},
  });
}

// What the reader took of each text: the rest is what a caller can show as not used.
TEST(ParseNumberTest, PrefixLengthEndsWhereTheNumberEnds) {
  const std::string zeros127(127, '0');
  const struct {
    std::string text;
    double value;
    std::string rest;
  } cases[] = {
      {"", 0.0, ""},
      {"abc", 0.0, "abc"},
      {"  abc", 0.0, "abc"},
      {"51,6416", 51.0, ",6416"},
      {"51.64l6", 51.64, "l6"},
      {"12abc", 12.0, "abc"},
      {"1.2.3", 1.2, ".3"},
      {"..5", 0.0, "5"},
      {"5-4", 5.0, "-4"},
      {".-1234", 0.0, "-1234"},
      {"  - 12 .5  ", -12.5, ""},   // blanks inside and after the number are read
      {"1 e 5", 100000.0, ""},
      {"2E+", 2.0, ""},
      {"12east", 12.0, "ast"},      // "e" starts an exponent without digits
      {"25%", 25.0, ""},
      {"25 % x", 25.0, " x"},
      {"7#", 7.0, ""},
      {"1.5@", 1.5, ""},
      {"&H1F", 31.0, ""},
      {" &h1f ", 31.0, " "},
      {"&H1FG", 31.0, "G"},
      {"&H1F%", 31.0, ""},
      {"&HFFFF&", 65535.0, ""},
      {"&H1F@", 31.0, "@"},
      {"&H10000 %", 65536.0, " %"},
      {"& H1F", 0.0, " H1F"},
      {zeros127 + "5", 5.0, ""},
      {zeros127 + "05", 0.0, "5"},   // only 128 characters after the leading blanks
  };
  for (const auto& c : cases) {
    const ParsedNumber parsed = ParseNumberPrefix(c.text);
    EXPECT_EQ(Bits(parsed.value), Bits(c.value)) << '"' << c.text << '"';
    // The length counts from the start of the whole text, leading blanks included: " &h1f " has 1
    // blank and 4 characters read, so the rest starts at index 5. A length beyond the text would
    // make substr throw.
    EXPECT_EQ(std::string(c.text).substr(parsed.length), c.rest) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace orbwrite
