#pragma once

#include <cstdint>
#include <string>

namespace orbwrite {

// The shortest decimal text of a number after a sign position (a blank, or "-").
//
// Integers: the digits without leading zeros.
//   42 -> " 42";   -7 -> "-7";   0 -> " 0";   -32768 -> "-32768"
//
// Doubles: the 16-digit form (DecimalDigits) rounded again, halves up, to 15 digits.
// Fixed notation when the point position k <= 15 and no digit lies more than 15 places
// behind the point, else one digit, the others after a point, "D", and the exponent
// sign and magnitude in at least two digits. No zero stands before a point.
//   0.5 -> " .5";   6702.999999999999 -> " 6703";   100000 -> " 100000"
//   1.5E-15 -> " 1.5D-15";   999999999999999.9 -> " 1D+15";   1E100 -> " 1D+100"
std::string DecimalText(std::int16_t value);
std::string DecimalText(std::int32_t value);
std::string DecimalText(double value);

// DecimalText without its sign position: a blank is dropped, a "-" stays.
//   42 -> "42";   -7 -> "-7";   0.5 -> ".5"
std::string BareDecimalText(std::int32_t value);
std::string BareDecimalText(double value);

}  // namespace orbwrite
