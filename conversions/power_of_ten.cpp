#include "conversions/power_of_ten.h"

#include <cmath>
#include <cstdlib>

#include "conversions/fatal_error.h"
#include "conversions/power_table.h"

namespace orbwrite {

namespace {

// log2(10) rounded to a 64-bit significand (3.3219280948873623478703…).
constexpr long double kLog2Of10 = 0xD49A784BCD1B8AFEp-62L;

// Powers at or beyond 2^16384 do not fit the extended format.
constexpr long double kExtendedExponentLimit = 16384.0L;

constexpr int kDigitsPerOctave = 7;  // table entries per octal position, d = 1 … 7
constexpr int kNegativeSide = 19;    // index of 10^-1 in powerTable

}  // namespace

long double ScaleByPowerOfTen(long double x, int n) {
  const int side = n < 0 ? kNegativeSide : 0;
  int rest = std::abs(n);
  for (int position = 0; rest != 0; ++position, rest /= 8) {
    const int digit = rest % 8;
    if (digit != 0) x *= powerTable[side + position * kDigitsPerOctave + digit - 1];
  }
  return x;
}

long double PowerOfTen(std::int16_t e) {
  if (e == 0) return 1.0L;
  const long double t = static_cast<long double>(e) * kLog2Of10;
  const long double magnitude = std::fabs(t);
  if (magnitude >= kExtendedExponentLimit) {
    if (t > 0) RaiseFatalError("Overflow");
    return 0.0L;
  }
  const long double whole = std::trunc(magnitude);
  const long double fraction = magnitude - whole;  // exact: both share t's last place
  const long double half = std::exp2(fraction / 2);
  const long double power = std::ldexp(half * half, static_cast<int>(whole));
  return e > 0 ? power : 1.0L / power;
}

}  // namespace orbwrite
