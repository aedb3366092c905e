#pragma once

#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>

namespace orbwrite {

namespace soft_extended_detail {

// 128 bits: high × 2^64 + low.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// The exact 128-bit product, from 32-bit halves where there is no 128-bit integer
// (ORBWRITE_PORTABLE_PRODUCT takes the halves everywhere, for their test).
inline Wide Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && !defined(ORBWRITE_PORTABLE_PRODUCT)
  __extension__ using Unsigned128 = unsigned __int128;
  const Unsigned128 product = static_cast<Unsigned128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column: at most 3 × (2^32 - 1), so it fits in 64 bits.
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
  return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
#endif
}

}  // namespace soft_extended_detail

// The IEEE 754 80-bit extended format in software, stored as the x87 stores it: a sign
// bit, a 15-bit exponent biased by 16383 and a 64-bit significand whose leading bit is
// explicit (set for normal numbers, clear for subnormals and zero). Every operation
// rounds its exact result once, to nearest with ties to even, to a 64-bit significand
// (or to 53 or 24 bits when converting to a double or single), with subnormal results
// rounded at their own last place and overflow to infinity. An invalid operation
// (∞ - ∞, 0 × ∞) gives the x87's default NaN; a NaN operand comes back quieted.
class SoftExtended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kSignBit = 0x8000;    // in the sign and exponent field
  static constexpr std::uint16_t kMaxBiased = 0x7FFF;  // the exponent of ∞ and NaN
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

  constexpr SoftExtended() = default;

  // Exact: every 64-bit integer, double and single is an extended value.
  explicit constexpr SoftExtended(std::uint64_t value) : significand_(value) {
    if (value == 0) return;
    const int shift = std::countl_zero(value);
    significand_ = value << shift;
    signExponent_ = static_cast<std::uint16_t>(kBias + 63 - shift);
  }
  explicit constexpr SoftExtended(std::int64_t value)
      : SoftExtended(value < 0 ? 0 - static_cast<std::uint64_t>(value)
                               : static_cast<std::uint64_t>(value)) {
    if (value < 0) signExponent_ = static_cast<std::uint16_t>(signExponent_ | kSignBit);
  }
  explicit constexpr SoftExtended(double value)
      : SoftExtended(FromBinary(std::bit_cast<std::uint64_t>(value), 52, 11)) {}
  explicit constexpr SoftExtended(float value)
      : SoftExtended(FromBinary(std::bit_cast<std::uint32_t>(value), 23, 8)) {}

  // Rounded once to the nearest double or single.
  explicit operator double() const {
    // Fast path: a normal double that does not overflow; the rest (subnormal, zero,
    // overflow, ∞, NaN) takes the general rounding.
    const int exponent = (signExponent_ & kMaxBiased) - kBias;
    if (exponent >= -1022 && exponent <= 1023 && (significand_ & kLeadingBit) != 0) {
      std::uint64_t kept = significand_ >> 11;
      const std::uint64_t rest = significand_ & 0x7FF;  // the half is 0x400
      int biased = exponent + 1023;
      if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
        if (++kept == std::uint64_t{1} << 53) {
          kept >>= 1;
          ++biased;
        }
      }
      if (biased <= 2046) {
        const std::uint64_t sign = static_cast<std::uint64_t>(signExponent_ >> 15) << 63;
        return std::bit_cast<double>(sign | static_cast<std::uint64_t>(biased) << 52 |
                                     (kept & ((std::uint64_t{1} << 52) - 1)));
      }
    }
    return RoundedToDouble();
  }
  explicit operator float() const;

  // significand × 2^exponent, exact: for a non-zero significand and a normal result.
  static constexpr SoftExtended Scaled(std::uint64_t significand, int exponent) {
    SoftExtended result(significand);
    const int biased = result.signExponent_ + exponent;
    assert(significand != 0 && biased >= 1 && biased < kMaxBiased);
    result.signExponent_ = static_cast<std::uint16_t>(biased);
    return result;
  }
  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended result;
    result.signExponent_ = signExponent;
    result.significand_ = significand;
    return result;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  constexpr SoftExtended operator-() const {
    return FromBits(static_cast<std::uint16_t>(signExponent_ ^ kSignBit), significand_);
  }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    // Fast path: two normal operands with a normal product; the rest takes the general
    // rounding.
    const int aBiased = a.signExponent_ & kMaxBiased;
    const int bBiased = b.signExponent_ & kMaxBiased;
    if (aBiased != 0 && aBiased != kMaxBiased && bBiased != 0 && bBiased != kMaxBiased &&
        (a.significand_ & b.significand_ & kLeadingBit) != 0) {
      const soft_extended_detail::Wide product =
          soft_extended_detail::Multiply(a.significand_, b.significand_);
      // The product is from 2^126 to below 2^128: its top 64 bits, ties to even.
      const bool top = (product.high & kLeadingBit) != 0;
      int biased = aBiased + bBiased - kBias + (top ? 1 : 0);
      std::uint64_t kept = top ? product.high : product.high << 1 | product.low >> 63;
      const std::uint64_t rest = top ? product.low : product.low << 1;
      if (rest > kLeadingBit || (rest == kLeadingBit && (kept & 1) != 0)) {
        if (++kept == 0) {
          kept = kLeadingBit;
          ++biased;
        }
      }
      if (biased >= 1 && biased < kMaxBiased) {
        const int sign = (a.signExponent_ ^ b.signExponent_) & kSignBit;
        return FromBits(static_cast<std::uint16_t>(sign | biased), kept);
      }
    }
    return RoundedProduct(a, b);
  }
  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }

  // NaNs are unordered; -0 equals +0.
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

  friend SoftExtended Floor(SoftExtended x);
  friend SoftExtended Trunc(SoftExtended x);

 private:
  // Every case of the operations above, the fast paths' exceptions included.
  static SoftExtended RoundedProduct(SoftExtended a, SoftExtended b);
  double RoundedToDouble() const;

  // A double's or single's bits: `fractionBits` below an exponent of `exponentBits`.
  static constexpr SoftExtended FromBinary(std::uint64_t bits, int fractionBits, int exponentBits) {
    const int binaryBias = (1 << (exponentBits - 1)) - 1;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const int biased = static_cast<int>(bits >> fractionBits) & ((1 << exponentBits) - 1);
    const std::uint16_t sign = (bits >> (fractionBits + exponentBits)) != 0 ? kSignBit : 0;
    SoftExtended result;
    if (biased == (1 << exponentBits) - 1) {  // infinity, or a NaN made quiet
      const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
      result = FromBits(kMaxBiased, kLeadingBit | quiet | fraction << (63 - fractionBits));
    } else if (biased == 0) {  // zero or subnormal: fraction × 2^(1 - bias - fractionBits)
      result = SoftExtended(fraction);
      if (fraction != 0) {
        result.signExponent_ = static_cast<std::uint16_t>(result.signExponent_ - fractionBits -
                                                          binaryBias + 1);
      }
    } else {
      result = FromBits(static_cast<std::uint16_t>(biased - binaryBias + kBias),
                        kLeadingBit | fraction << (63 - fractionBits));
    }
    result.signExponent_ = static_cast<std::uint16_t>(result.signExponent_ | sign);
    return result;
  }

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

}  // namespace orbwrite
