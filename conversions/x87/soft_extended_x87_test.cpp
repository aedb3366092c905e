// SoftExtended beside the x87's long double, bit for bit, on millions of operands:
// built only where long double is the 80-bit extended format.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "conversions/power_table.h"
#include "conversions/soft_extended.h"

static_assert(LDBL_MANT_DIG == 64, "this comparison needs long double in the 80-bit format");

namespace orbwrite {
namespace {

SoftExtended Soft(long double x) {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return SoftExtended::FromBits(signExponent, significand);
}

long double Hard(SoftExtended x) {
  long double result = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signExponent = x.SignExponent();
  std::memcpy(&result, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&result) + 8, &signExponent, 2);
  return result;
}

// The power table holds long doubles or, with ORBWRITE_SOFT_EXTENDED, SoftExtended.
[[maybe_unused]] long double Hard(long double x) { return x; }

std::string Hex(SoftExtended x) {
  std::ostringstream text;
  text << std::hex << x.SignExponent() << ':' << x.Significand();
  return text.str();
}

bool SameBits(SoftExtended a, SoftExtended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

// Operands: each generator gives one extended value from the random stream.
class Operands {
 public:
  std::uint64_t Bits() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  bool Coin() { return (random_() & 1) != 0; }

  // Any sign and exponent, subnormals and infinities included.
  long double AnyValue() {
    const auto biased = static_cast<std::uint16_t>(Below(0x8000));  // 0x7FFF: ∞ or NaN
    std::uint64_t significand = Bits();
    if (biased == 0) significand &= ~SoftExtended::kLeadingBit;
    if (biased != 0) significand |= SoftExtended::kLeadingBit;
    if (biased == 0x7FFF && Below(4) != 0) significand = SoftExtended::kLeadingBit;  // ∞
    const auto sign = static_cast<std::uint16_t>(Coin() ? 0x8000 : 0);
    return Hard(SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), significand));
  }

  // Exponents within `spread` of 2^centre, so that operands meet each other.
  long double Near(int centre, int spread) {
    const int exponent = centre + static_cast<int>(Below(2 * spread + 1)) - spread;
    const int biased = std::clamp(exponent + SoftExtended::kBias, 1, 0x7FFE);
    std::uint64_t significand = Bits() | SoftExtended::kLeadingBit;
    if (Below(4) == 0) significand &= ~std::uint64_t{0} << Below(64);  // short significands
    if (Below(8) == 0) significand |= (std::uint64_t{1} << Below(64)) - 1;  // runs of ones
    const auto sign = static_cast<std::uint16_t>(Coin() ? 0x8000 : 0);
    return Hard(SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), significand));
  }

  // The program's values: powers of the table, 19-digit significands, typed doubles.
  long double ProgramValue() {
    switch (Below(4)) {
      case 0:
        return Hard(powerTable[Below(powerTable.size())]);
      case 1:
        return static_cast<long double>(1000000000000000000u + Below(9000000000000000000u));
      case 2:
        return static_cast<long double>(std::bit_cast<double>(Bits()));
      default:
        return static_cast<long double>(Below(100000)) / 100000.0L;
    }
  }

 private:
  std::mt19937_64 random_{20261223};
};

// Counts the mismatches of one operation and reports the first few.
class Tally {
 public:
  explicit Tally(const char* operation) : operation_(operation) {}
  ~Tally() { EXPECT_EQ(mismatches_, 0) << operation_ << ": " << mismatches_ << " of " << checks_; }
  void Check(bool same, const std::string& what) {
    ++checks_;
    if (same) return;
    if (++mismatches_ <= 5) ADD_FAILURE() << operation_ << ": " << what;
  }
  long checks() const { return checks_; }

 private:
  const char* operation_;
  long checks_ = 0;
  long mismatches_ = 0;
};

// The arithmetic of both types on one pair of operands.
struct Arithmetic {
  Tally product{"*"};
  Tally sum{"+"};
  Tally difference{"-"};
  Tally order{"<=>"};

  void Compare(long double a, long double b) {
    const SoftExtended x = Soft(a), y = Soft(b);
    const std::string operands = Hex(x) + " " + Hex(y);
    product.Check(SameBits(x * y, Soft(a * b)), operands);
    sum.Check(SameBits(x + y, Soft(a + b)), operands);
    difference.Check(SameBits(x - y, Soft(a - b)), operands);
    order.Check((x < y) == (a < b) && (x == y) == (a == b) && (x > y) == (a > b) &&
                    (x <= y) == (a <= b) && (x >= y) == (a >= b) && (x != y) == (a != b),
                operands);
  }
};

// The conversions and roundings of both types on one value.
struct Conversions {
  Tally toDouble{"to double"};
  Tally toSingle{"to single"};
  Tally floor{"Floor"};
  Tally trunc{"Trunc"};

  void Compare(long double a) {
    const SoftExtended x = Soft(a);
    const std::string operand = Hex(x);
    const auto d = static_cast<double>(a);
    const auto f = static_cast<float>(a);
    toDouble.Check(std::bit_cast<std::uint64_t>(static_cast<double>(x)) ==
                       std::bit_cast<std::uint64_t>(d),
                   operand);
    toSingle.Check(std::bit_cast<std::uint32_t>(static_cast<float>(x)) ==
                       std::bit_cast<std::uint32_t>(f),
                   operand);
    floor.Check(SameBits(Floor(x), Soft(std::floor(a))), operand);
    trunc.Check(SameBits(Trunc(x), Soft(std::trunc(a))), operand);
  }
};

constexpr int kPairs = 500'000;  // of each kind below, each pair through every operation

TEST(SoftExtendedX87Test, ArithmeticOnRandomOperandsAcrossTheWholeRange) {
  Operands operands;
  Arithmetic arithmetic;
  for (int i = 0; i < kPairs; ++i) {
    const long double a = operands.AnyValue();
    arithmetic.Compare(a, operands.AnyValue());
    arithmetic.Compare(a, -a);  // x - x is +0; NaNs of equal significand
  }
  // Nearby exponents: cancellation, carries and ties in sums.
  for (int i = 0; i < kPairs; ++i) {
    const int centre = static_cast<int>(operands.Below(32000)) - 16000;
    arithmetic.Compare(operands.Near(centre, 70), operands.Near(centre, 70));
  }
  // Products that end subnormal, at the smallest normal, or overflow.
  for (int i = 0; i < kPairs; ++i) {
    const bool tiny = operands.Coin();
    const int centre = tiny ? -8191 - 32 : 8192;
    arithmetic.Compare(operands.Near(centre, 40), operands.Near(centre, 40));
  }
}

TEST(SoftExtendedX87Test, ArithmeticOnTheProgramsValues) {
  Operands operands;
  Arithmetic arithmetic;
  for (int i = 0; i < kPairs; ++i) {
    arithmetic.Compare(operands.ProgramValue(), operands.ProgramValue());
  }
  // Products near the double overflow bound (1 - 2^-54) × 2^1024, a few units of the
  // 64-bit last place either side, and sums there.
  const long double bound = Hard(SoftExtended::FromBits(0x3FFF + 1023, 0xFFFFFFFFFFFFFC00));
  for (int i = 0; i < kPairs; ++i) {
    const long double a = operands.Coin() ? operands.ProgramValue() : operands.Near(0, 600);
    if (!(a > 0 && a < bound)) continue;
    SoftExtended b = Soft(bound / a);
    b = SoftExtended::FromBits(b.SignExponent(), b.Significand() + operands.Below(7) - 3);
    if ((b.Significand() & SoftExtended::kLeadingBit) == 0) continue;
    arithmetic.Compare(a, Hard(b));
    arithmetic.Compare(bound, Hard(b) - 0.5L);
  }
  EXPECT_GT(arithmetic.product.checks(), 2 * kPairs - kPairs / 2);
}

TEST(SoftExtendedX87Test, ExactHalvesAtTheRoundingPosition) {
  Operands operands;
  Arithmetic arithmetic;
  for (int i = 0; i < kPairs; ++i) {
    // An odd 33-bit number times an odd 32-bit one: 65 bits ending in 1, a tie.
    const std::uint64_t m = (operands.Bits() >> 31) | std::uint64_t{1} << 32 | 1;
    const std::uint64_t n = (operands.Bits() >> 32) | std::uint64_t{1} << 31 | 1;
    const int exponent = static_cast<int>(operands.Below(400)) - 200;
    const long double a = Hard(SoftExtended::FromBits(
        static_cast<std::uint16_t>(0x3FFF + exponent), m << 31));
    const long double b = Hard(SoftExtended::FromBits(0x3FFF, n << 32));
    arithmetic.Compare(a, b);
    // A sum whose smaller term is half a unit of the larger's last place, or
    // just above or below that half.
    const std::uint64_t above = operands.Below(3);  // 0: the half; 2: just below it
    const long double half = Hard(SoftExtended::FromBits(
        static_cast<std::uint16_t>(0x3FFF + exponent - 64 - (above == 2 ? 1 : 0)),
        above == 2 ? ~std::uint64_t{0} : SoftExtended::kLeadingBit + above));
    arithmetic.Compare(a, operands.Coin() ? half : -half);
    // A power of two less a little more than half a unit of the binade below: the
    // bits shifted out decide.
    const long double power = Hard(SoftExtended::FromBits(
        static_cast<std::uint16_t>(0x3FFF + exponent), SoftExtended::kLeadingBit));
    const long double little = Hard(SoftExtended::FromBits(
        static_cast<std::uint16_t>(0x3FFF + exponent - 64 - static_cast<int>(operands.Below(3))),
        SoftExtended::kLeadingBit | operands.Below(4) | (operands.Coin() ? 0 : operands.Bits())));
    arithmetic.Compare(power, -little);
    arithmetic.Compare(-little, power);
  }
}

TEST(SoftExtendedX87Test, ConversionsAndRoundingsToWholeNumbers) {
  Operands operands;
  Conversions conversions;
  for (int i = 0; i < kPairs; ++i) {
    conversions.Compare(operands.AnyValue());
    conversions.Compare(operands.ProgramValue());
    // Around the ones place, for Floor and Trunc, and where a double's or single's
    // range ends: overflow, subnormals, rounding to zero.
    static constexpr int kCentres[] = {0, 30, 63, 64, 1024, 128, -1022, -1074, -1076, -126,
                                       -149, -151, -16382, -16445};
    conversions.Compare(operands.Near(kCentres[operands.Below(std::size(kCentres))], 3));
    // Halves at the double's and the single's last place, and patterns where rounding
    // first to a double would round the single differently.
    std::uint64_t significand = operands.Bits() | SoftExtended::kLeadingBit;
    switch (operands.Below(4)) {
      case 0:
        significand = (significand & ~std::uint64_t{0x7FF}) | 0x400;
        break;
      case 1:
        significand = (significand & ~std::uint64_t{0xFFFFFFFFFF}) | 0x8000000000;
        break;
      case 2:
        significand = (significand & ~std::uint64_t{0xFFFFFFFFFF}) | 0x7FFFFFFC00;
        break;
      default:
        significand = (significand & ~std::uint64_t{0xFFFFFFFFFF}) | 0x80000003FF;
        break;
    }
    significand += operands.Below(3) - 1;
    static constexpr int kPlaces[] = {0, 1023, 127, -1022, -1060, -1075, -126, -140, -150};
    const int exponent = kPlaces[operands.Below(std::size(kPlaces))];
    const auto sign = static_cast<std::uint16_t>(operands.Coin() ? 0x8000 : 0);
    conversions.Compare(Hard(SoftExtended::FromBits(
        static_cast<std::uint16_t>(sign | (0x3FFF + exponent)), significand)));
  }
}

TEST(SoftExtendedX87Test, ExactConversionsFromIntegersDoublesAndSingles) {
  Operands operands;
  Tally fromInteger{"from int64"};
  Tally fromUnsigned{"from uint64"};
  Tally fromDouble{"from double"};
  Tally fromSingle{"from single"};
  for (int i = 0; i < kPairs; ++i) {
    std::uint64_t bits = operands.Bits() >> operands.Below(64);
    if (operands.Below(16) == 0) bits = operands.Below(2) == 0 ? 0 : ~std::uint64_t{0} >> 1;
    const auto integer = static_cast<std::int64_t>(operands.Coin() ? bits : 0 - bits);
    fromInteger.Check(SameBits(SoftExtended(integer), Soft(static_cast<long double>(integer))),
                      std::to_string(integer));
    fromUnsigned.Check(SameBits(SoftExtended(bits), Soft(static_cast<long double>(bits))),
                       std::to_string(bits));
    // Any bits: subnormals (exponent field 0), infinities and NaNs included.
    std::uint64_t doubleBits = operands.Bits();
    if (operands.Below(4) == 0) doubleBits &= 0x800FFFFFFFFFFFFF;
    const double d = std::bit_cast<double>(doubleBits);
    fromDouble.Check(SameBits(SoftExtended(d), Soft(static_cast<long double>(d))),
                     std::to_string(doubleBits));
    std::uint32_t singleBits = static_cast<std::uint32_t>(operands.Bits());
    if (operands.Below(4) == 0) singleBits &= 0x807FFFFF;
    const float f = std::bit_cast<float>(singleBits);
    fromSingle.Check(SameBits(SoftExtended(f), Soft(static_cast<long double>(f))),
                     std::to_string(singleBits));
  }
  fromInteger.Check(SameBits(SoftExtended(std::numeric_limits<std::int64_t>::min()),
                             Soft(static_cast<long double>(std::numeric_limits<std::int64_t>::min()))),
                    "int64 minimum");
}

}  // namespace
}  // namespace orbwrite
