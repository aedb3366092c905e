#pragma once

#include <cstdint>

#include "conversions/extended.h"

namespace orbwrite {

// x × 10^n in the extended format, |n| <= 383: x is multiplied by the powerTable
// entry of each non-zero octal digit of |n|, lowest digit first, and every product is
// rounded to a 64-bit significand, ties to even. At most three roundings, so the
// result is not always the extended value nearest x × 10^n.
//   (x, 0)   -> x unchanged
//   (x, -19) -> x × 10^-3, rounded, × 10^-16, rounded        (octal 23)
//   (x, 314) -> x × 10^2, × 10^56, × 10^256, each rounded    (octal 472)
Extended ScaleByPowerOfTen(Extended x, int n);

// 10^e in the extended format: 1 scaled by 10^e as ScaleByPowerOfTen scales, after
// as many factors 10^±320 as bring the rest of |e| to 383 or less. Only extended
// multiplications, so the same bits on every platform: at most five roundings for
// |e| <= 383, a relative error below 2^-61; exact for 0 <= e <= 27.
//   0 -> exactly 1;   22 -> exactly 1E22;   -4 -> the extended value nearest 10^-4;
//   4933 and more -> fatal "Overflow";   -4933 and less -> 0
Extended PowerOfTen(std::int16_t e);

}  // namespace orbwrite
