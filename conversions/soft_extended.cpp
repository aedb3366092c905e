#include "conversions/soft_extended.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace orbwrite {

using soft_extended_detail::Multiply;
using soft_extended_detail::Wide;

namespace {

constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The x87's answer to an invalid operation: negative, quiet, no payload.
constexpr std::uint16_t kDefaultNaNSignExponent = 0xFFFF;
constexpr std::uint64_t kDefaultNaNSignificand = SoftExtended::kLeadingBit | kQuietBit;

int BitLength(Wide m) {
  return m.high != 0 ? 128 - std::countl_zero(m.high) : 64 - std::countl_zero(m.low);
}

// m shifted right by `shift` >= 1 bits, with the bit just below the kept ones (the
// round bit) and whether anything below that is non-zero (sticky).
struct Cut {
  std::uint64_t kept;  // at most 64 bits remain in every use
  bool round;
  bool sticky;
};

Cut ShiftRight(Wide m, int shift) {
  if (shift > 128) return {0, false, m.high != 0 || m.low != 0};
  // Round bit and everything below it.
  const auto bit = [&](int i) {
    return ((i < 64 ? m.low >> i : m.high >> (i - 64)) & 1) != 0;
  };
  const auto belowIsZero = [&](int n) {  // bits 0 … n-1 all clear
    if (n <= 0) return true;
    if (n >= 128) return m.high == 0 && m.low == 0;
    if (n >= 64) {
      return m.low == 0 && (n == 64 || (m.high & ((std::uint64_t{1} << (n - 64)) - 1)) == 0);
    }
    return (m.low & ((std::uint64_t{1} << n) - 1)) == 0;
  };
  std::uint64_t kept = 0;
  if (shift < 64) {
    kept = (m.low >> shift) | (m.high << (64 - shift));
  } else if (shift < 128) {
    kept = m.high >> (shift - 64);
  }
  return {kept, bit(shift - 1), !belowIsZero(shift - 1)};
}

// A binary format: `precision` significand bits, the exponent of the last place of
// the smallest subnormal, and the exponent of the leading bit of the largest finite.
struct Format {
  int precision;
  int lowestPlace;
  int highestLeading;
};

constexpr Format kExtended = {64, 1 - SoftExtended::kBias - 63, SoftExtended::kBias};
constexpr Format kDouble = {53, -1074, 1023};
constexpr Format kSingle = {24, -149, 127};

// significand × 2^place (significand 0 for zero), or an overflow to infinity.
struct Rounded {
  std::uint64_t significand;
  int place;
  bool overflow;
};

// m × 2^exponent (m non-zero, inexact bits already folded into its last bit) rounded
// once to the format, ties to even: to its precision, or at the smallest subnormal's
// place where the value is tiny.
Rounded Round(Wide m, int exponent, Format format) {
  const int leading = BitLength(m) - 1 + exponent;
  const int place = std::max(leading - format.precision + 1, format.lowestPlace);
  const int shift = place - exponent;
  Rounded result = {0, place, false};
  if (shift <= 0) {  // exact: m fits within the precision at this place, so in 64 bits
    result.significand = m.low << -shift;
  } else {
    const Cut cut = ShiftRight(m, shift);
    result.significand = cut.kept;
    // Ties to even: up when above the half, or at the half with an odd last bit.
    if (cut.round && (cut.sticky || (cut.kept & 1) != 0)) {
      ++result.significand;
      // All ones rounded up (only a normal value can carry): 2^(precision - 1) at the
      // next place.
      const bool carried = format.precision == 64 ? result.significand == 0
                                                  : result.significand >> format.precision != 0;
      if (carried) {
        result.significand = std::uint64_t{1} << (format.precision - 1);
        ++result.place;
      }
    }
  }
  if (result.significand != 0) {
    const int roundedLeading = 63 - std::countl_zero(result.significand) + result.place;
    result.overflow = roundedLeading > format.highestLeading;
  }
  return result;
}

// A finite non-zero value as significand × 2^exponent, the significand's leading bit
// set.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

bool IsNaN(SoftExtended x) {
  return (x.SignExponent() & SoftExtended::kMaxBiased) == SoftExtended::kMaxBiased &&
         (x.Significand() << 1) != 0;
}
bool IsInfinite(SoftExtended x) {
  return (x.SignExponent() & SoftExtended::kMaxBiased) == SoftExtended::kMaxBiased &&
         (x.Significand() << 1) == 0;
}
bool IsZero(SoftExtended x) { return x.Significand() == 0 && (x.SignExponent() & SoftExtended::kMaxBiased) == 0; }
bool IsNegative(SoftExtended x) { return (x.SignExponent() & SoftExtended::kSignBit) != 0; }

Unpacked Unpack(SoftExtended x) {
  const int biased = x.SignExponent() & SoftExtended::kMaxBiased;
  std::uint64_t significand = x.Significand();
  int exponent = std::max(biased, 1) - SoftExtended::kBias - 63;
  const int shift = std::countl_zero(significand);  // subnormals only
  significand <<= shift;
  exponent -= shift;
  return {IsNegative(x), exponent, significand};
}

SoftExtended Quiet(SoftExtended x) {
  return SoftExtended::FromBits(x.SignExponent(), x.Significand() | kQuietBit);
}

// With a NaN operand: the NaN of larger significand, made quiet (the x87's choice).
SoftExtended NaNOf(SoftExtended a, SoftExtended b) {
  if (!IsNaN(b)) return Quiet(a);
  if (!IsNaN(a)) return Quiet(b);
  const std::uint64_t aPayload = a.Significand() | kQuietBit;
  const std::uint64_t bPayload = b.Significand() | kQuietBit;
  if (aPayload != bPayload) return Quiet(aPayload > bPayload ? a : b);
  return Quiet(IsNegative(a) ? b : a);
}

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(
      static_cast<std::uint16_t>((negative ? SoftExtended::kSignBit : 0) | SoftExtended::kMaxBiased),
      SoftExtended::kLeadingBit);
}

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative ? SoftExtended::kSignBit : 0, 0); }

SoftExtended Pack(bool negative, Rounded rounded) {
  if (rounded.overflow) return Infinity(negative);
  if (rounded.significand == 0) return Zero(negative);
  const bool normal = (rounded.significand & SoftExtended::kLeadingBit) != 0;
  const int biased = normal ? rounded.place + 63 + SoftExtended::kBias : 0;
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? SoftExtended::kSignBit : 0) | biased),
                                rounded.significand);
}

// A double's or single's bits for a rounded value; the leading bit is hidden.
std::uint64_t PackBinary(bool negative, Rounded rounded, Format format, int exponentBits) {
  const int fractionBits = format.precision - 1;
  const std::uint64_t sign = std::uint64_t{negative} << (fractionBits + exponentBits);
  const std::uint64_t maxBiased = (std::uint64_t{1} << exponentBits) - 1;
  if (rounded.overflow) return sign | maxBiased << fractionBits;
  const std::uint64_t hidden = std::uint64_t{1} << fractionBits;
  const int bias = static_cast<int>(maxBiased >> 1);
  const std::uint64_t biased =
      rounded.significand >= hidden ? static_cast<std::uint64_t>(rounded.place + fractionBits + bias)
                                    : 0;
  return sign | biased << fractionBits | (rounded.significand & (hidden - 1));
}

std::uint64_t ToBinary(SoftExtended x, Format format, int exponentBits) {
  const int fractionBits = format.precision - 1;
  const std::uint64_t sign = std::uint64_t{IsNegative(x)} << (fractionBits + exponentBits);
  const std::uint64_t maxBiased = (std::uint64_t{1} << exponentBits) - 1;
  if (IsNaN(x) || IsInfinite(x)) {
    // The fraction's top bits, a NaN made quiet; an infinity keeps a zero fraction.
    const std::uint64_t fraction = (x.Significand() << 1) >> (64 - fractionBits);
    const std::uint64_t quiet = IsNaN(x) ? std::uint64_t{1} << (fractionBits - 1) : 0;
    return sign | maxBiased << fractionBits | fraction | quiet;
  }
  if (IsZero(x)) return sign;
  const Unpacked u = Unpack(x);
  return PackBinary(u.negative, Round({u.significand, 0}, u.exponent - 64, format), format,
                    exponentBits);
}

}  // namespace

double SoftExtended::RoundedToDouble() const {
  return std::bit_cast<double>(ToBinary(*this, kDouble, 11));
}

SoftExtended::operator float() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(ToBinary(*this, kSingle, 8)));
}

SoftExtended SoftExtended::RoundedProduct(SoftExtended a, SoftExtended b) {
  const bool negative = IsNegative(a) != IsNegative(b);
  if (IsNaN(a) || IsNaN(b)) return NaNOf(a, b);
  if (IsInfinite(a) || IsInfinite(b)) {
    if (IsZero(a) || IsZero(b)) {
      return SoftExtended::FromBits(kDefaultNaNSignExponent, kDefaultNaNSignificand);
    }
    return Infinity(negative);
  }
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  const Wide product = Multiply(x.significand, y.significand);
  return Pack(negative, Round(product, x.exponent + y.exponent, kExtended));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return NaNOf(a, b);
  if (IsInfinite(a) || IsInfinite(b)) {
    if (IsInfinite(a) && IsInfinite(b) && IsNegative(a) != IsNegative(b)) {
      return SoftExtended::FromBits(kDefaultNaNSignExponent, kDefaultNaNSignificand);
    }
    return IsInfinite(a) ? a : b;
  }
  if (IsZero(a) && IsZero(b)) return Zero(IsNegative(a) && IsNegative(b));
  if (IsZero(b)) return a;
  if (IsZero(a)) return b;

  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
    std::swap(x, y);
  }
  // Both at bit 126 of 128, so that a sum does not carry out; y moved right by the
  // difference of exponents, bits falling off kept as a sticky last bit.
  const Wide larger = {x.significand >> 1, x.significand << 63};
  const int distance = x.exponent - y.exponent;
  Wide smaller = {y.significand >> 1, y.significand << 63};
  if (distance >= 128) {
    smaller = {0, 1};
  } else if (distance > 0) {
    const Cut cut = ShiftRight(smaller, distance);
    smaller = {distance < 64 ? smaller.high >> distance : 0, cut.kept};
    if (cut.round || cut.sticky) smaller.low |= 1;
  }
  Wide m;
  if (x.negative == y.negative) {
    m.low = larger.low + smaller.low;
    m.high = larger.high + smaller.high + (m.low < larger.low ? 1 : 0);
  } else {
    m.low = larger.low - smaller.low;
    m.high = larger.high - smaller.high - (larger.low < smaller.low ? 1 : 0);
    if (m.high == 0 && m.low == 0) return Zero(false);  // x - x is +0
  }
  return Pack(x.negative, Round(m, x.exponent - 63, kExtended));
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return NaNOf(a, b);  // b's sign stays
  return a + -b;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return std::partial_ordering::unordered;
  if (IsZero(a) && IsZero(b)) return std::partial_ordering::equivalent;
  // Sign first, then the magnitude: exponent field, then significand.
  const auto key = [](SoftExtended x) {
    const std::uint64_t high = x.SignExponent() & SoftExtended::kMaxBiased;
    return std::pair{high, x.Significand()};
  };
  if (IsNegative(a) != IsNegative(b)) {
    return IsNegative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const auto order = key(a) <=> key(b);
  if (order == 0) return std::partial_ordering::equivalent;
  const bool less = (order < 0) != IsNegative(a);
  return less ? std::partial_ordering::less : std::partial_ordering::greater;
}

namespace {

// x without its fraction bits, toward zero; `awayFromZeroIfCut` adds one unit of the
// ones place when a fraction was cut (the floor of a negative value).
SoftExtended CutFraction(SoftExtended x, bool awayFromZeroIfCut) {
  if (IsNaN(x)) return Quiet(x);
  const int biased = x.SignExponent() & SoftExtended::kMaxBiased;
  const int leading = biased - SoftExtended::kBias;
  if (IsInfinite(x) || IsZero(x) || leading >= 63) return x;
  if (leading < 0) {  // |x| < 1, subnormals included
    if (awayFromZeroIfCut) {
      return SoftExtended::FromBits((x.SignExponent() & SoftExtended::kSignBit) | SoftExtended::kBias,
                                    SoftExtended::kLeadingBit);
    }
    return Zero(IsNegative(x));
  }
  const std::uint64_t fraction = (std::uint64_t{1} << (63 - leading)) - 1;
  std::uint64_t significand = x.Significand() & ~fraction;
  std::uint16_t signExponent = x.SignExponent();
  if (awayFromZeroIfCut && (x.Significand() & fraction) != 0) {
    significand += fraction + 1;
    if (significand == 0) {  // carried into the next power of two
      significand = SoftExtended::kLeadingBit;
      ++signExponent;
    }
  }
  return SoftExtended::FromBits(signExponent, significand);
}

}  // namespace

SoftExtended Floor(SoftExtended x) { return CutFraction(x, IsNegative(x)); }

SoftExtended Trunc(SoftExtended x) { return CutFraction(x, false); }

}  // namespace orbwrite
