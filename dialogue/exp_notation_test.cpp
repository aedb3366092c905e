#include "dialogue/exp_notation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "testing/fatal_error_testing.h"
#include "conversions/narrowing.h"

namespace orbwrite {
namespace {

__extension__ typedef unsigned __int128 UInt128;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// What an answer stores in a single field.
float Stored(const std::string& answer) { return RoundToSingle(ParseExpField(answer)); }

UInt128 TenTo(int n) {
  UInt128 power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

// The single nearest m × 10^p, ties to even, by integer arithmetic alone; for
// m < 10^5 and -14 <= p <= 33, where every value is a normal single.
float NearestSingle(std::uint32_t m, int p) {
  if (m == 0) return 0.0f;
  UInt128 numerator = UInt128{m} * TenTo(p > 0 ? p : 0);
  UInt128 denominator = TenTo(p < 0 ? -p : 0);
  // numerator / denominator × 2^exponent is the value; bring the quotient to 24 bits.
  int exponent = 0;
  while (numerator / denominator >= UInt128{1} << 24) {
    denominator <<= 1;
    ++exponent;
  }
  while (numerator / denominator < UInt128{1} << 23) {
    numerator <<= 1;
    --exponent;
  }
  UInt128 significand = numerator / denominator;
  const UInt128 remainder = numerator - significand * denominator;
  if (2 * remainder > denominator || (2 * remainder == denominator && (significand & 1) != 0)) {
    ++significand;
  }
  return std::ldexp(static_cast<float>(significand), exponent);
}

TEST(ParseExpFieldTest, TakesTheAnswerApartByPosition) {
  const struct {
    const char* answer;
    float stored;  // mantissa × 10^exponent as the pieces give them
  } cases[] = {
      {"12345-4", NearestSingle(12345, -9)},   // ".12345" and "-4"
      {"1", 1.0f},                             // ".1" and "1"
      {"5-4", NearestSingle(5, -5)},           // ".5-4" and "-4"
      {"-12345-4", 0.0f},                      // ".-1234": the sign ends the mantissa
      {" 12345-4", NearestSingle(1234, -8)},   // ". 1234" and "-4"
      {"12345-4 ", 1234.5f},                   // ".12345" and "4 "
      {"12345-10", NearestSingle(12345, 5)},   // ".12345" and "10"
      {"12345-9", NearestSingle(12345, -14)},
      {"10000-8", NearestSingle(1, -9)},
      {"12", NearestSingle(12, 10)},           // ".12" and "12"
      {"", 0.0f},
      {"   ", 0.0f},                           // not empty: ".   " and "  " give 0
      {"00000-0", 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bits(Stored(c.answer)), Bits(c.stored)) << '"' << c.answer << '"';
  }
  EXPECT_EQ(Bits(Stored("12345-4")), 0x374F1D5Fu);
}

TEST(ParseExpFieldTest, FailuresOfThePiecesAndOfTheSingleEndTheRun) {
  EXPECT_EQ(FatalMessageOf([] { Stored("12345"); }), "Overflow");     // 0.12345 × 10^45
  EXPECT_EQ(FatalMessageOf([] { Stored("3402939"); }), "Overflow");   // 3.4029E38
  EXPECT_EQ(FatalMessageOf([] { Stored("3402839"); }), "");           // 3.4028E38
  EXPECT_EQ(FatalMessageOf([] { Stored("1.2-4"); }), "");
  EXPECT_EQ(FatalMessageOf([] { Stored("1%3-4"); }), "Type mismatch");  // ".1%3-4"
  EXPECT_EQ(FatalMessageOf([] { ParseExpField("12345"); }), "");       // the double is fine
}

// What a signed drag-term answer stores in a single field.
float StoredSigned(const std::string& answer) { return RoundToSingle(ParseSignedExpField(answer)); }

TEST(ParseSignedExpFieldTest, TrimsTheAnswerAndTakesOffItsSign) {
  const float kValue = NearestSingle(12345, -9);
  const struct {
    const char* answer;
    float stored;
  } cases[] = {
      {"-11606-4", -NearestSingle(11606, -9)},
      {" 11606-4", NearestSingle(11606, -9)},   // a blank from the sign column
      {"12345-4 ", kValue},                     // a trailing blank keeps the exponent
      {"  12345-4  ", kValue},
      {"+12345-4", kValue},
      {"- 12345-4", -kValue},                   // blanks after the sign go too
      {" +  12345-4 ", kValue},
      {"-12345-10", -NearestSingle(12345, 5)},  // the rest is still read by position
      {"-1", -1.0f},
      {"-5-4", -NearestSingle(5, -5)},
      {"1 2345-4", NearestSingle(1234, -8)},    // a blank inside stays: ".1 234"
      {"--12345-4", 0.0f},                      // one sign only: ".-1234" is 0
      {"-", 0.0f},
      {"+", 0.0f},
      {" - ", 0.0f},
      {"   ", 0.0f},                            // empty once trimmed
      {"", 0.0f},
      {"-00000-0", 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bits(StoredSigned(c.answer)), Bits(c.stored)) << '"' << c.answer << '"';
  }
}

TEST(ParseSignedExpFieldTest, AnAnswerWithoutSignOrOuterBlanksIsReadAsBefore) {
  for (const char* answer : {"12345-4", "1", "5-4", "12345-10", "12", "00000-0", "99999-9", "1.2-4"}) {
    const std::string plain = answer;
    const float stored = Stored(plain);
    EXPECT_EQ(Bits(StoredSigned(plain)), Bits(stored)) << plain;
    EXPECT_EQ(Bits(StoredSigned("+" + plain)), Bits(stored)) << plain;
    EXPECT_EQ(Bits(StoredSigned(" - " + plain + " ")), Bits(stored == 0 ? 0.0f : -stored)) << plain;
  }
}

TEST(ParseSignedExpFieldTest, ANegativeValueTooLargeForASingleIsFatal) {
  EXPECT_EQ(FatalMessageOf([] { StoredSigned("-12345"); }), "Overflow");   // -0.12345 × 10^45
  EXPECT_EQ(FatalMessageOf([] { StoredSigned("-3402939"); }), "Overflow");
  EXPECT_EQ(FatalMessageOf([] { StoredSigned("-3402839"); }), "");
}

TEST(ParseExpFieldTest, EveryFiveDigitMantissaStoresTheNearestSingle) {
  // Exponents 9 to 15 are left out: there some values lie exactly halfway between
  // two singles.
  char answer[16];
  int wrong = 0;
  for (int exponent = -9; exponent <= 38; ++exponent) {
    if (exponent >= 9 && exponent <= 15) continue;
    for (std::uint32_t m = 0; m < 100000; ++m) {
      if (exponent < 10) {
        std::snprintf(answer, sizeof answer, "%05u%c%d", m, exponent < 0 ? '-' : '+',
                      std::abs(exponent));
      } else {
        std::snprintf(answer, sizeof answer, "%05u%d", m, exponent);
      }
      const float expected = NearestSingle(m, exponent - 5);
      if (Bits(Stored(answer)) != Bits(expected)) {
        if (++wrong <= 10) ADD_FAILURE() << answer << " stores " << Stored(answer);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace orbwrite
