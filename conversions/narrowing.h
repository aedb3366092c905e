#pragma once

#include <cstdint>

namespace orbwrite {

// A parsed double narrowed to a field of the element set: the nearest value of the
// field's type, ties to even; fatal "Overflow" when it does not fit.
//   RoundToInt16: 2.5 -> 2;  3.5 -> 4;  -32768.5 -> -32768;  32767.5 -> fatal "Overflow"
//   RoundToInt32: 12.5 -> 12;  -2147483648.5 -> -2147483648;  2147483647.5 -> "Overflow"
//   RoundToSingle: 3.4028235E38 -> the largest single;  3.4028236E38 -> "Overflow"
//     (the bound is the largest single plus half a unit in its last place); values
//     below the smallest normal single become subnormal or zero without error
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
float RoundToSingle(double value);

}  // namespace orbwrite
