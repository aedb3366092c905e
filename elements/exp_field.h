#pragma once

#include <string>

namespace orbwrite {

// A drag term as the seven-character NNNNN±N field, read 0.NNNNN × 10^±N. The value's
// range picks the exponent, two decades at a time: below 1E-7 it is scaled by 1E12
// ("-7"), below 1E-5 by 1E10 ("-5"), below 1E-3 by 1E8 ("-3"), below 1E-1 by 1E6 ("-1"),
// below 1E1 by 1E4 ("+1"), below 1E3 by 1E2 ("+3"), below 1E5 by 1 ("+5"), below 1E7 by
// 1E-2 ("+7"), below 1E9 by 1E-4 ("+9"). The mantissa is the scaled value rounded halves
// up, with leading zeros to five digits. A mantissa that rounds up to 100000 is written
// as the lower bound of the next range instead, so the field never grows to eight.
//   1.2345E-8 -> "12345-7";   1E-7 -> "01000-5";   1.23456E-4 -> "12346-3"
//   0.0123 -> "12300-1";   1.5 -> "15000+1";   12 -> "01200+3";   5E8 -> "50000+9"
//   the single nearest 1E-5 (9.99999974737875E-6) -> "01000-3", not "100000-5"
// A negative value is its magnitude's field behind a minus sign: -1.161E-5 -> "-01161-3".
// A magnitude below 1E-9 (zero and -0 included) gives "00000-0", without a sign.
// A magnitude of 1E9 or more, or one that rounds up to it, has no field: the run ends
// with "Overflow".
//
// `value` is in-out: a scaling range stores the scaled value back into it (the product
// in extended precision, rounded to a double, with the value's sign). Callers pass a
// scratch copy.
std::string ExpField(double& value);

}  // namespace orbwrite
