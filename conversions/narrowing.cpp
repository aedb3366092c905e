#include "conversions/narrowing.h"

#include <cmath>

#include "base/fatal_error.h"

namespace orbwrite {

namespace {

// (1 - 2^-25) × 2^128: from here on a double would round to the single infinity.
constexpr double kSingleOverflowBound = 0x1.FFFFFFp+127;

// The nearest integer, ties to even (the default rounding mode, never changed), as a
// double; fatal when it lies outside [low, high] or is not a number.
double RoundToWhole(double value, double low, double high) {
  const double whole = std::nearbyint(value);
  if (!(whole >= low && whole <= high)) RaiseFatalError("Overflow");
  return whole;
}

}  // namespace

std::int16_t RoundToInt16(double value) {
  return static_cast<std::int16_t>(RoundToWhole(value, -32768.0, 32767.0));
}

std::int32_t RoundToInt32(double value) {
  return static_cast<std::int32_t>(RoundToWhole(value, -2147483648.0, 2147483647.0));
}

float RoundToSingle(double value) {
  if (std::fabs(value) >= kSingleOverflowBound) RaiseFatalError("Overflow");
  return static_cast<float>(value);  // to nearest, ties to even
}

}  // namespace orbwrite
