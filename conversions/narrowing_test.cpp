/*
 * Feeds doubles on and around the range limits to RoundToInt16, RoundToInt32 and RoundToSingle and
 * checks the value or the fatal error that comes back. Accepted inputs sit in tables beside their
 * expected result; refused ones are looped through FatalMessageOf, which must yield "Overflow".
 * The checks stream their input, so a failure names the number.
 */
#include "conversions/narrowing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "testing/fatal_error_testing.h"

namespace orbwrite {
namespace {

TEST(NarrowingTest, IntegersRoundToNearestTiesToEven) {
  // 0.49999999999999994 is the double just below one half: adding 0.5 and truncating would give 1
  // instead of 0.
  const struct {
    double value;
    std::int16_t expected;
  } int16Cases[] = {
      {2.5, 2},      {3.5, 4},         {-2.5, -2},          {-3.5, -4},
      {1.5, 2},      {-0.4, 0},        {0.0, 0},            {0.49999999999999994, 0},
      {32767.4, 32767}, {-32768.5, -32768},
  };
  for (const auto& c : int16Cases) EXPECT_EQ(RoundToInt16(c.value), c.expected) << c.value;

  const struct {
    double value;
    std::int32_t expected;
  } int32Cases[] = {
      {12.5, 12},
      {13.5, 14},
      {2147483646.5, 2147483646},
      {2147483647.0, 2147483647},
      {-2147483648.5, -2147483647 - 1},
      {25544.0, 25544},
      {45678.0, 45678},
  };
  for (const auto& c : int32Cases) EXPECT_EQ(RoundToInt32(c.value), c.expected) << c.value;
}

TEST(NarrowingTest, IntegersOutsideTheirRangeAreOverflow) {
  // The range applies to the rounded value: 32767.5 is a tie whose even neighbour is 32768, so it
  // fails, while -32768.5 above rounds to -32768 and passes.
  for (double value : {32767.5, -32768.6, 32768.0, 1E300, -1E300,
                       std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(FatalMessageOf([&] { RoundToInt16(value); }), "Overflow") << value;
  }
  for (double value : {2147483647.5, -2147483648.6, 2147483648.0, 1E19,
                       std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(FatalMessageOf([&] { RoundToInt32(value); }), "Overflow") << value;
  }
}

TEST(NarrowingTest, SinglesAreNearestUpToTheOverflowBound) {
  const struct {
    double value;
    std::uint32_t bits;
  } cases[] = {
      {3.4028235E38, 0x7F7FFFFF},               // the largest single
      {0x1.FFFFFEFFFFFFFp+127, 0x7F7FFFFF},     // just below the bound
      {-3.4028235E38, 0xFF7FFFFF},
      {1.2345E-5, 0x374F1D5F},
      {1.0 + 0x1p-24, 0x3F800000},              // a tie goes to the even significand
      {1.0 + 0x1p-23 + 0x1p-24, 0x3F800002},
      {1E-40, 0x000116C2},                      // subnormal, no error
      {1E-50, 0x00000000},
      {0.0, 0x00000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundToSingle(c.value)), c.bits) << c.value;
  }
  // 0x1.FFFFFFp+127 lies halfway between the largest single, 0x1.FFFFFEp+127, and 2^128; the tie
  // would go to 2^128, so the bound itself already overflows.
  for (double value : {3.4028236E38, 0x1.FFFFFFp+127, -0x1.FFFFFFp+127, 1E39, 1.2345E44}) {
    EXPECT_EQ(FatalMessageOf([&] { RoundToSingle(value); }), "Overflow") << value;
  }
}

}  // namespace
}  // namespace orbwrite
