#include "conversions/power_of_ten.h"

#include <cassert>
#include <cstdlib>

#include "base/fatal_error.h"
#include "conversions/power_table.h"

namespace orbwrite {

namespace {

constexpr int kNonZeroOctalDigits = 7;  // table entries per octal position, d = 1 … 7
constexpr int kNegativeSide = 19;       // index of 10^-1 in powerTable

// 10^4932 is the largest power of ten below the extended format's largest value;
// 10^-4933 and below are taken as 0.
constexpr int kLargestPower = 4932;
// PowerOfTen takes 10^±320 (the table's largest entries) out first, as many times
// as needed to bring the rest within ScaleByPowerOfTen's range.
constexpr int kLargestScale = 383;
constexpr int kLargestEntry = 320;
constexpr std::size_t kLargestEntryIndex = 18;

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int n) {
  assert(n >= -kLargestScale && n <= kLargestScale);
  const int side = n < 0 ? kNegativeSide : 0;
  int rest = std::abs(n);
  for (int position = 0; rest != 0; ++position, rest /= 8) {
    const int digit = rest % 8;
    if (digit != 0) x *= powerTable[side + position * kNonZeroOctalDigits + digit - 1];
  }
  return x;
}

Extended PowerOfTen(std::int16_t e) {
  if (e > kLargestPower) RaiseFatalError("Overflow");
  if (e < -kLargestPower) return Extended(0.0);
  const bool negative = e < 0;
  const Extended largest = powerTable[kLargestEntryIndex + (negative ? kNegativeSide : 0)];
  Extended power(1.0);
  int rest = negative ? -e : e;
  for (; rest > kLargestScale; rest -= kLargestEntry) power *= largest;
  return ScaleByPowerOfTen(power, negative ? -rest : rest);
}

}  // namespace orbwrite
