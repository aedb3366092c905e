#pragma once

#include <cmath>
#include <cstdint>

#include "conversions/extended.h"

namespace orbwrite {

// For tests: a positive normal extended value as significand × 2^exponent, the
// significand from 2^63 to below 2^64.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

inline Binary Decompose(Extended value) {
#ifdef ORBWRITE_HARDWARE_EXTENDED
  int exponent = 0;
  const long double fraction = std::frexp(value, &exponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
#else
  return {value.Significand(), (value.SignExponent() & SoftExtended::kMaxBiased) - SoftExtended::kBias - 63};
#endif
}

// The extended value next to a positive normal value, above it or below it.
inline Extended Neighbour(Extended value, bool above) {
  constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
  const Binary b = Decompose(value);
  if (above) {
    return b.significand == ~std::uint64_t{0} ? MakeExtended(kLeadingBit, b.exponent + 1)
                                              : MakeExtended(b.significand + 1, b.exponent);
  }
  return b.significand == kLeadingBit ? MakeExtended(~std::uint64_t{0}, b.exponent - 1)
                                      : MakeExtended(b.significand - 1, b.exponent);
}

}  // namespace orbwrite
