// The x87's precision control set back to a 64-bit significand: built only where
// long double is the 80-bit extended format.

#include "conversions/x87_precision.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orbwrite {
namespace {

// 1 + 2^-60 keeps its last bit only with a 64-bit significand.
bool SumKeepsItsLastBit() {
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;
  const long double sum = one + tiny;
  return sum != 1.0L;
}

TEST(X87PrecisionTest, ANarrowerSignificandIsWidenedAgain) {
  const std::uint16_t found = X87ControlWord();
  ASSERT_EQ(found & kX87PrecisionControl, kX87PrecisionControl);
  EXPECT_FALSE(EnsureExtendedPrecision());
  EXPECT_TRUE(SumKeepsItsLastBit());

  constexpr std::uint16_t kDoubleWidth = 0x0200;  // a 53-bit significand
  SetX87ControlWord(static_cast<std::uint16_t>((found & ~kX87PrecisionControl) | kDoubleWidth));
  EXPECT_FALSE(SumKeepsItsLastBit());
  EXPECT_TRUE(EnsureExtendedPrecision());
  EXPECT_TRUE(SumKeepsItsLastBit());
  EXPECT_EQ(X87ControlWord(), found);
  SetX87ControlWord(found);
}

}  // namespace
}  // namespace orbwrite
