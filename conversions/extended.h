#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "conversions/soft_extended.h"

// Intermediate results of the number conversions are held in the 80-bit extended
// format (64-bit significand), rounded to nearest with ties to even, and rounded to a
// double or single only where a result is stored. Where long double is that format
// (x86-64 with GCC or Clang) Extended is long double; everywhere else, or with
// ORBWRITE_SOFT_EXTENDED, it is SoftExtended, which gives the same bits.
//
// Both offer: Extended(x) from a std::int64_t, std::uint64_t, double or float (exact),
// static_cast<double> and static_cast<float> (rounded once), + - * and comparisons,
// Floor, Trunc and MakeExtended for constants.
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "doubles and singles must be IEEE 754");

#if !defined(ORBWRITE_SOFT_EXTENDED) && defined(__x86_64__) && \
    (defined(__GNUC__) || defined(__clang__)) && LDBL_MANT_DIG == 64
#define ORBWRITE_HARDWARE_EXTENDED 1
#endif

namespace orbwrite {

#ifdef ORBWRITE_HARDWARE_EXTENDED

using Extended = long double;

inline Extended Floor(Extended x) { return std::floor(x); }
inline Extended Trunc(Extended x) { return std::trunc(x); }

// significand × 2^exponent, for a normal result: exact.
constexpr Extended MakeExtended(std::uint64_t significand, int exponent) {
  Extended scale = 1;
  Extended factor = exponent < 0 ? 0.5L : 2.0L;
  for (int n = exponent < 0 ? -exponent : exponent; n != 0; n >>= 1) {
    if ((n & 1) != 0) scale *= factor;
    if (n > 1) factor *= factor;
  }
  return static_cast<Extended>(significand) * scale;
}

#else

using Extended = SoftExtended;

// significand × 2^exponent, for a normal result: exact.
constexpr Extended MakeExtended(std::uint64_t significand, int exponent) {
  return SoftExtended::Scaled(significand, exponent);
}

#endif

}  // namespace orbwrite
