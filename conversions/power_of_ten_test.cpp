#include "conversions/power_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "testing/extended_testing.h"
#include "testing/fatal_error_testing.h"
#include "conversions/power_table.h"

namespace orbwrite {
namespace {

// A natural number of any size, enough to state the table's promise exactly.
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }
  static Natural PowerOfTen(int n) {
    Natural result(1);
    for (int i = 0; i < n; ++i) result.MultiplyBy(10);
    return result;
  }
  static Natural PowerOfTwo(int n) {
    Natural result(1);
    result.ShiftLeft(n);
    return result;
  }

  Natural& MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Normalize();
    return *this;
  }
  Natural& ShiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) limbs_.insert(limbs_.begin(), 0);
    if (bits > 0) MultiplyBy(std::uint32_t{1} << bits);
    return *this;
  }
  // this × value, for a 64-bit value: (high × 2^32 + low) × this.
  Natural Times(std::uint64_t value) const {
    Natural high = *this;
    high.MultiplyBy(static_cast<std::uint32_t>(value >> 32)).ShiftLeft(32);
    Natural low = *this;
    low.MultiplyBy(static_cast<std::uint32_t>(value));
    return Sum(high, low);
  }

  static int Compare(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }
  static Natural Sum(const Natural& a, const Natural& b) {
    Natural result(0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry; ++i) {
      carry += std::uint64_t{a.Limb(i)} + b.Limb(i);
      result.limbs_.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    result.Normalize();
    return result;
  }
  // |a - b|
  static Natural Distance(const Natural& a, const Natural& b) {
    const bool aLarger = Compare(a, b) >= 0;
    const Natural& larger = aLarger ? a : b;
    const Natural& smaller = aLarger ? b : a;
    Natural result = larger;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < result.limbs_.size(); ++i) {
      std::int64_t digit = std::int64_t{result.limbs_[i]} - smaller.Limb(i) - borrow;
      borrow = digit < 0;
      if (digit < 0) digit += std::int64_t{1} << 32;
      result.limbs_[i] = static_cast<std::uint32_t>(digit);
    }
    result.Normalize();
    return result;
  }

 private:
  std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void Normalize() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

// |v - 10^n| for v = A × 2^q, with the unit 2^q of v's last place and 10^n itself,
// all multiplied by S = 2^max(-q, 0) × 10^max(-n, 0) so that they are whole numbers.
struct ScaledError {
  Natural error;
  Natural unit;
  Natural power;
};

ScaledError ErrorFromPowerOfTen(Extended value, int n) {
  const Binary v = Decompose(value);
  const int q = v.exponent;
  Natural unit = Natural::PowerOfTen(n < 0 ? -n : 0);  // 2^q × S
  if (q > 0) unit.ShiftLeft(q);
  Natural power = Natural::PowerOfTen(n > 0 ? n : 0);  // 10^n × S
  if (q < 0) power.ShiftLeft(-q);
  const Natural scaledValue = unit.Times(v.significand);  // v × S
  return {Natural::Distance(scaledValue, power), unit, power};
}

// |v - 10^n| < 2^q / 2: no other extended value is nearer to 10^n (a tie is
// impossible, since 10^n is no multiple of a power of two below 2^q / 2).
bool IsNearest(Extended value, int n) {
  ScaledError e = ErrorFromPowerOfTen(value, n);
  return Natural::Compare(e.error.ShiftLeft(1), e.unit) < 0;
}

// |v - 10^n| < 10^n × 2^-bits.
bool IsWithinRelative(Extended value, int n, int bits) {
  ScaledError e = ErrorFromPowerOfTen(value, n);
  return Natural::Compare(e.error.ShiftLeft(bits), e.power) < 0;
}

bool IsExact(Extended value, int n) {
  return Natural::Compare(ErrorFromPowerOfTen(value, n).error, Natural(0)) == 0;
}

TEST(PowerTableTest, EntriesAreTheExtendedValuesNearestThePowers) {
  for (std::size_t i = 0; i < powerTableExponents.size(); ++i) {
    const int n = powerTableExponents[i];
    EXPECT_TRUE(IsNearest(powerTable[i], n)) << "10^" << n;
    EXPECT_TRUE(IsNearest(powerTable[i + 19], -n)) << "10^-" << n;
    EXPECT_EQ(IsExact(powerTable[i], n), n <= 24) << "10^" << n;
    EXPECT_FALSE(IsExact(powerTable[i + 19], -n)) << "10^-" << n;
  }
}

TEST(PowerTableTest, TheExactChecksRefuseANeighbour) {
  // The checks above must tell an entry from the extended values next to it.
  for (std::size_t i : {0u, 9u, 14u, 18u, 19u, 28u, 37u}) {
    const int n = i < 19 ? powerTableExponents[i] : -powerTableExponents[i - 19];
    EXPECT_FALSE(IsNearest(Neighbour(powerTable[i], false), n)) << n;
    EXPECT_FALSE(IsNearest(Neighbour(powerTable[i], true), n)) << n;
    EXPECT_FALSE(IsExact(Neighbour(powerTable[i], false), n)) << n;
  }
  const Extended e20 = powerTable[1] * powerTable[8] * powerTable[0] * powerTable[0];  // exact
  EXPECT_FALSE(IsWithinRelative(e20 * (Extended(1.0) + Extended(0x1p-45)), 20, 46));
  EXPECT_TRUE(IsWithinRelative(e20 * (Extended(1.0) + Extended(0x1p-47)), 20, 46));
}

Extended Multiplied(Extended x, std::initializer_list<int> tableEntries) {
  for (int entry : tableEntries) x *= powerTable[static_cast<std::size_t>(entry)];
  return x;
}

TEST(ScaleByPowerOfTenTest, MultipliesByOneEntryPerOctalDigitLowestFirst) {
  // Extended values compare exactly; each case names the table entries in order.
  const Extended x(std::uint64_t{8799400000000000000});
  EXPECT_EQ(ScaleByPowerOfTen(x, 0), x);
  EXPECT_EQ(ScaleByPowerOfTen(x, -19), Multiplied(x, {21, 27}));    // octal 23: 10^-3, 10^-16
  EXPECT_EQ(ScaleByPowerOfTen(x, 314), Multiplied(x, {1, 13, 17}));  // octal 472
  EXPECT_EQ(ScaleByPowerOfTen(x, -383), Multiplied(x, {25, 32, 37}));  // octal 577
  // .1003: the other order of the two roundings gives a different value.
  const Extended y(std::uint64_t{1003000000000000000});
  EXPECT_EQ(ScaleByPowerOfTen(y, -19), Multiplied(y, {21, 27}));
  EXPECT_NE(ScaleByPowerOfTen(y, -19), Multiplied(y, {27, 21}));
  EXPECT_EQ(ScaleByPowerOfTen(Extended(1.0), 9), Extended(1E9));
  EXPECT_EQ(ScaleByPowerOfTen(Extended(3.0), 24), powerTable[9] * Extended(3.0));
}

TEST(PowerOfTenTest, ExactWhereTheProductOfExactEntriesIs) {
  EXPECT_EQ(PowerOfTen(0), Extended(1.0));
  EXPECT_EQ(Decompose(PowerOfTen(0)).significand, std::uint64_t{1} << 63);
  // 10^27 = 5^27 × 2^27 and 5^27 < 2^64; 10^28 needs more than 64 bits.
  for (int e = 1; e <= 40; ++e) {
    EXPECT_EQ(IsExact(PowerOfTen(static_cast<std::int16_t>(e)), e), e <= 27) << e;
  }
}

TEST(PowerOfTenTest, RelativeErrorStaysBelowTwoToTheMinus46UpTo99) {
  for (int e = -99; e <= 99; ++e) {
    if (e == 0) continue;
    EXPECT_TRUE(IsWithinRelative(PowerOfTen(static_cast<std::int16_t>(e)), e, 46)) << e;
  }
}

TEST(PowerOfTenTest, BeyondTheTableTakesTheLargestEntriesFirst) {
  // 4932 = 15 × 320 + 132: fifteen roundings more, still far within the bound.
  EXPECT_TRUE(IsWithinRelative(PowerOfTen(4932), 4932, 56));
  EXPECT_TRUE(IsWithinRelative(PowerOfTen(-4000), -4000, 56));
}

TEST(PowerOfTenTest, BeyondTheExtendedRange) {
  EXPECT_GT(PowerOfTen(-4932), Extended(0.0));  // subnormal
  EXPECT_EQ(FatalMessageOf([] { PowerOfTen(4933); }), "Overflow");
  EXPECT_EQ(FatalMessageOf([] { PowerOfTen(32767); }), "Overflow");
  EXPECT_EQ(PowerOfTen(-4933), Extended(0.0));
  EXPECT_EQ(PowerOfTen(-32768), Extended(0.0));
}

// Beyond 383 the octal digits would run past the table; the precondition is checked
// in every build.
TEST(ScaleByPowerOfTenDeathTest, RefusesAScaleBeyond383) {
  EXPECT_DEATH(ScaleByPowerOfTen(Extended(1.0), 384), "kLargestScale");
  EXPECT_DEATH(ScaleByPowerOfTen(Extended(1.0), -384), "kLargestScale");
}

}  // namespace
}  // namespace orbwrite
