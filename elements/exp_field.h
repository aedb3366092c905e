#pragma once

#include <string>

namespace orbwrite {

// A drag term as the seven-character NNNNN-N field, read 0.NNNNN × 10^-N. The value's
// range picks the exponent: below 1E-7 it is scaled by 1E12 ("-7"), below 1E-5 by 1E10
// ("-5"), below 1E-3 by 1E8 ("-3"); the mantissa is the scaled value rounded halves up,
// with leading zeros to five digits. A mantissa that rounds up to 100000 is written as
// the lower bound of the next range instead, so the field never grows to eight.
//   1.2345E-8 -> "12345-7";   1E-7 -> "01000-5";   1.23456E-4 -> "12346-3"
//   below 1E-9 (zero included) -> "00000-0";   1E-3 or more -> "n/a    "
//   the single nearest 1E-5 (9.99999974737875E-6) -> "01000-3", not "100000-5"
//
// `value` is in-out: a scaling range stores the scaled value back into it (the product
// in extended precision, rounded to a double). Callers pass a scratch copy.
std::string ExpField(double& value);

}  // namespace orbwrite
