#include "conversions/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace orbwrite {
namespace {

constexpr std::uint64_t kLeading = SoftExtended::kLeadingBit;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// significand × 2^exponent, exact.
constexpr SoftExtended X(std::uint64_t significand, int exponent) {
  return SoftExtended::Scaled(significand, exponent);
}

::testing::AssertionResult SameBits(SoftExtended actual, SoftExtended expected) {
  if (actual.SignExponent() == expected.SignExponent() &&
      actual.Significand() == expected.Significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hex << actual.SignExponent() << ':'
                                       << actual.Significand() << " instead of "
                                       << expected.SignExponent() << ':' << expected.Significand();
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The cases the comparison with the x87 found hardest, with their bits stated, so
// that platforms without the x87 check them too.
TEST(SoftExtendedTest, ArithmeticRoundsOnceTiesToEven) {
  const SoftExtended smallestNormal = SoftExtended::FromBits(1, kLeading);
  const SoftExtended largest = SoftExtended::FromBits(0x7FFE, kOnes);
  const SoftExtended infinity = SoftExtended::FromBits(0x7FFF, kLeading);
  const struct {
    SoftExtended actual;
    SoftExtended expected;
  } cases[] = {
      // (2^33 - 1) × (2^31 + 1) = 2^64 + 3 × 2^31 - 1: 65 bits, the last a tie.
      {X(0x1FFFFFFFF, 0) * X(0x80000001, 0), X(0x80000000C0000000, 1)},
      {X(0x1FFFFFFFD, 0) * X(0x80000001, 0), X(0x800000003FFFFFFE, 1)},
      // 66 bits, the last two 11: up.
      {X(0x1FFFFFFFF, 0) * X(0x100000001, 0), X(0x8000000040000000, 2)},
      // 1 + 2^-64 is a tie, to even; a bit more rounds up.
      {X(1, 0) + X(1, -64), X(1, 0)},
      {X(kLeading + 1, -63) + X(1, -64), X(kLeading + 2, -63)},
      {X(1, 0) + X(kLeading + 1, -127), X(kLeading + 1, -63)},
      // 1 less a little more than a half unit of the binade below.
      {X(1, 0) - X(kLeading + 1, -128), X(kOnes, -64)},
      {X(1, 0) - X(kLeading, -128), X(1, 0)},  // a tie, to even
      {X(1, 0) - X(kLeading, -130), X(1, 0)},
      {X(3, 0) - X(3, 0), SoftExtended(0.0)},
      {-SoftExtended(0.0) + -SoftExtended(0.0), -SoftExtended(0.0)},
      // Subnormal results, at their own last place, and one that rounds up to normal.
      {smallestNormal * X(1, -1), SoftExtended::FromBits(0, kLeading >> 1)},
      {smallestNormal * X(3, -65), SoftExtended::FromBits(0, 1)},  // 0.75 units
      {smallestNormal * X(3, -64), SoftExtended::FromBits(0, 2)},  // 1.5 units, to even
      {smallestNormal * X(1, -64), SoftExtended(0.0)},              // half a unit, to even
      {SoftExtended::FromBits(0, kOnes >> 1) + SoftExtended::FromBits(0, 1), smallestNormal},
      {SoftExtended::FromBits(0, kOnes >> 1) * X(kLeading + 1, -63), smallestNormal},
      // Overflow to infinity; the largest value stays.
      {largest * X(1, 1), infinity},
      {largest + X(1, 16383 - 64), infinity},
      {largest + X(kOnes, 16254), largest},  // just under the half
      {-largest * X(1, 1), -infinity},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBits(c.actual, c.expected));
}

TEST(SoftExtendedTest, ConversionsAreExactFromAndRoundedOnceTo) {
  EXPECT_TRUE(SameBits(SoftExtended(std::numeric_limits<std::int64_t>::min()), -X(1, 63)));
  EXPECT_TRUE(SameBits(SoftExtended(std::uint64_t{kOnes}), X(kOnes, 0)));
  EXPECT_TRUE(SameBits(SoftExtended(0x1p-1074), X(1, -1074)));     // subnormal double
  EXPECT_TRUE(SameBits(SoftExtended(-0x1.8p-148f), -X(3, -149)));  // subnormal single
  const struct {
    SoftExtended value;
    double expected;
  } doubles[] = {
      {X(0x20000000000001, 0), 0x20000000000000},       // 2^53 + 1: a tie, to even
      {X(0x20000000000003, 0), 0x20000000000004},
      {X(0xFFFFFFFFFFFFFC00, 960), std::numeric_limits<double>::infinity()},
      {X(0xFFFFFFFFFFFFFBFF, 960), std::numeric_limits<double>::max()},
      {X(3, -1076), 0x1p-1074},                         // 0.75 of the smallest: up
      {X(1, -1075), 0.0},                               // half of it: to even, 0
      {X(kLeading + 1, -1075 - 63), 0x1p-1074},
      {-X(0x1FFFFFFFFFFFFF, -1075), -0x1p-1022},        // to the smallest normal
  };
  for (const auto& c : doubles) {
    EXPECT_EQ(Bits(static_cast<double>(c.value)), Bits(c.expected)) << c.expected;
  }
  const struct {
    SoftExtended value;
    float expected;
  } singles[] = {
      // Below the half by less than a double's unit: to a double first would tie.
      {X(0x8000007FFFFFFC01, -63), 1.0f},
      {X(0x8000008000000000, -63), 1.0f},                // a tie, to even
      {X(0x8000018000000000, -63), 0x1.000004p0f},
      {X(0xFFFFFF8000000000, 65), std::numeric_limits<float>::infinity()},
      {X(1, -150), 0.0f},
      {X(kLeading + 1, -150 - 63), 0x1p-149f},
  };
  for (const auto& c : singles) {
    EXPECT_EQ(Bits(static_cast<float>(c.value)), Bits(c.expected)) << c.expected;
  }
}

TEST(SoftExtendedTest, FloorAndTruncCutTheFraction) {
  const struct {
    SoftExtended value;
    double floor;
    double trunc;
  } cases[] = {
      {SoftExtended(2.5), 2.0, 2.0},
      {SoftExtended(-2.5), -3.0, -2.0},
      {SoftExtended(-0.5), -1.0, -0.0},
      {SoftExtended(0.5), 0.0, 0.0},
      {SoftExtended(-0.0), -0.0, -0.0},
      {-SoftExtended::FromBits(0, 1), -1.0, -0.0},       // subnormal
      {X(kOnes, 0), 0x1p64, 0x1p64},                     // already whole (rounded here)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bits(static_cast<double>(Floor(c.value))), Bits(c.floor)) << c.floor;
    EXPECT_EQ(Bits(static_cast<double>(Trunc(c.value))), Bits(c.trunc)) << c.trunc;
  }
  EXPECT_TRUE(SameBits(Floor(-X(kOnes, -1)), -X(1, 63)));  // carries into 2^63
  EXPECT_TRUE(SameBits(Trunc(X(kOnes, -1)), X(kOnes - 1, -1)));
}

TEST(SoftExtendedTest, ComparisonsOrderByValue) {
  const SoftExtended nan = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);
  EXPECT_TRUE(SoftExtended(-0.0) == SoftExtended(0.0));
  EXPECT_TRUE(SoftExtended(-2.0) < SoftExtended(-1.0));
  EXPECT_TRUE(SoftExtended::FromBits(0, 1) < SoftExtended::FromBits(1, kLeading));
  EXPECT_TRUE(-SoftExtended::FromBits(0, 1) < SoftExtended(0.0));
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < SoftExtended(1.0) || nan >= SoftExtended(1.0));
  EXPECT_TRUE(SameBits(SoftExtended::FromBits(0x7FFF, kLeading) - SoftExtended::FromBits(0x7FFF, kLeading), nan));
}

// Scaled builds exact values only: a zero significand, or an exponent that leaves the
// normal range, is refused in every build.
TEST(SoftExtendedDeathTest, ScaledRefusesAResultThatIsNotNormal) {
  EXPECT_EQ(SoftExtended::Scaled(1, 16383).SignExponent(), 0x7FFE);
  EXPECT_EQ(SoftExtended::Scaled(1, -16382).SignExponent(), 1);
  EXPECT_DEATH(SoftExtended::Scaled(0, 0), "significand != 0");
  EXPECT_DEATH(SoftExtended::Scaled(1, 16384), "kMaxBiased");
  EXPECT_DEATH(SoftExtended::Scaled(1, -16383), "biased >= 1");
}

}  // namespace
}  // namespace orbwrite
