#pragma once

#include <cstdint>

namespace orbwrite {

// x × 10^n in the extended format, |n| <= 383: x is multiplied by the powerTable
// entry of each non-zero octal digit of |n|, lowest digit first, and every product is
// rounded to a 64-bit significand, ties to even. At most three roundings, so the
// result is not always the extended value nearest x × 10^n.
//   (x, 0)   -> x unchanged
//   (x, -19) -> x × 10^-3, rounded, × 10^-16, rounded        (octal 23)
//   (x, 314) -> x × 10^2, × 10^56, × 10^256, each rounded    (octal 472)
long double ScaleByPowerOfTen(long double x, int n);

// 10^e in the extended format, formed as 2^t with t = e × log2(10) rounded to 64 bits:
// 2^t is the square of 2^(f/2) for the fraction f of |t|, scaled by 2^(|t| - f), and
// inverted for e < 0. Relative error well below 2^-46 for |e| <= 99.
//   0 -> exactly 1;   -4 -> about 0.0001;   4933 and more -> fatal "Overflow";
//   -4933 and less -> 0
long double PowerOfTen(std::int16_t e);

}  // namespace orbwrite
