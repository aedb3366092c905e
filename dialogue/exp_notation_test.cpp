#include "dialogue/exp_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "testing/fatal_error_testing.h"
#include "conversions/narrowing.h"

namespace orbwrite {
namespace {

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// What an answer stores in a single field.
float Stored(const std::string& answer) { return RoundToSingle(ParseExpField(answer)); }

// A 128-bit natural number in two halves (no compiler's 128-bit integer needed):
// enough for m × 10^p below 2^127 and for m × 2^k.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  Wide ShiftedLeft(int n) const {
    if (n == 0) return *this;
    if (n >= 64) return {low << (n - 64), 0};
    return {high << n | low >> (64 - n), low << n};
  }
  Wide ShiftedRight(int n) const {
    if (n == 0) return *this;
    if (n >= 64) return {0, high >> (n - 64)};
    return {high >> n, low >> n | high << (64 - n)};
  }
  Wide TimesTen() const {  // 8x + 2x
    const Wide a = ShiftedLeft(3), b = ShiftedLeft(1);
    const std::uint64_t sum = a.low + b.low;
    return {a.high + b.high + (sum < a.low ? 1 : 0), sum};
  }
  int BitLength() const {
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
  }
  bool IsZero() const { return high == 0 && low == 0; }
};

// The single nearest m × 10^p, ties to even, by integer arithmetic alone; for
// m < 10^5 and -14 <= p <= 33, where every value is a normal single.
float NearestSingle(std::uint32_t m, int p) {
  if (m == 0) return 0.0f;
  std::uint64_t significand = 0;
  int exponent = 0;
  bool above = false;  // the rest beyond the significand exceeds half a unit
  bool half = false;   // the rest is exactly half a unit
  if (p >= 0) {
    // The whole number m × 10^p, cut to 24 bits.
    Wide value{0, m};
    for (int i = 0; i < p; ++i) value = value.TimesTen();
    exponent = std::max(value.BitLength() - 24, 0);
    significand = value.ShiftedRight(exponent).low;
    if (exponent > 0) {
      const Wide rest = value.ShiftedLeft(128 - exponent);  // the cut bits, at the top
      half = rest.high == std::uint64_t{1} << 63 && rest.low == 0;
      above = rest.high > std::uint64_t{1} << 63 || (rest.high == std::uint64_t{1} << 63 && rest.low != 0);
    }
  } else {
    // m × 2^k / 10^-p by long division in 16-bit digits (10^14 < 2^47), with k
    // chosen to give a quotient of 24 bits.
    std::uint64_t divisor = 1;
    for (int i = 0; i < -p; ++i) divisor *= 10;
    int k = 24 + (64 - std::countl_zero(divisor)) - (32 - std::countl_zero(m));
    std::uint64_t remainder = 0;
    for (;;) {
      const Wide numerator = Wide{0, m}.ShiftedLeft(k);
      significand = 0;
      remainder = 0;
      for (int digit = 7; digit >= 0; --digit) {
        remainder = remainder << 16 | (numerator.ShiftedRight(16 * digit).low & 0xFFFF);
        significand = significand << 16 | remainder / divisor;
        remainder %= divisor;
      }
      if (significand >= std::uint64_t{1} << 24) {
        --k;
      } else if (significand < std::uint64_t{1} << 23) {
        ++k;
      } else {
        break;
      }
    }
    exponent = -k;
    half = 2 * remainder == divisor;
    above = 2 * remainder > divisor;
  }
  if (above || (half && (significand & 1) != 0)) ++significand;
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

TEST(ParseSignedExpFieldTest, ASignAndOuterBlanksLeaveTheUnsignedReading) {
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

// Each run of characters no piece reads, in the order of the answer.
TEST(UnreadExpFieldTextTest, NamesWhatNeitherPieceReads) {
  const struct {
    std::string_view answer;
    std::vector<std::string> unread;
  } cases[] = {
      {"", {}},
      {"12345-4", {}},
      {" -11606-4 ", {}},   // outer blanks and the sign are read
      {"- 12345-5", {}},
      {"1", {}},            // the pieces overlap
      {"5-4", {}},
      {"15000+1", {}},
      {"12345-10", {"-"}},           // the exponent's minus sign falls between the pieces
      {"123456-4", {"6"}},
      {"1.1606e-5", {".1606e"}},
      {"-1.1606e-5", {".1606e"}},
      {"1234a-4", {"a"}},
      {"abcdefg", {"abcdefg"}},
      {"1a3b5c7", {"a3b5c7"}},    // the mantissa stops at "a", the exponent at once
      {"12-5", {}},
      {"12a45-4", {"a45"}},
      {"12345-x", {"x"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnreadExpFieldText(c.answer), c.unread) << '"' << c.answer << '"';
  }
}

}  // namespace
}  // namespace orbwrite
