#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orbwrite {

// A double laid out under a display pattern of I "#" positions, optionally followed by
// "." and F more "#" (at most 24 positions in all, point included). The value is the
// 16-digit form (DecimalDigits) rounded again, halves up, to F places after the point.
//
// A value that fits fills exactly the pattern's width, right-aligned, with a "0" before
// the point when there is a position for it; a negative value needs a position for its
// "-", and keeps it when it rounds to zero:
//   93123.45678901 under "#####.########" -> "93123.45678901"
//   0.5            under "#####.########" -> "    0.50000000"
//   -0.00004       under "###.####"       -> " -0.0000"
//   0.0006703      under ".#######"       -> ".0006703"
// One to four characters too many give "%" and the whole value:
//   0.99999995 under ".#######" -> "%1.0000000";   -0.5 under ".#######" -> "%-.5000000"
// Five or more give "%" and an exponential form with a "D" exponent, one position before
// the point held for the sign; an exponent of 100 or more is "%" and its last digit:
//   1234567890 under "#####.########" -> "% 1234.56789000D+06"
//   -12345.5   under ".#######"       -> "%%-.1234550D+05"
//   1E150      under "###.####"       -> "% 10.0000D+%9"
//
// A pattern of more than 24 positions, without any "#", or of any other shape (literal
// characters, a second point) raises the fatal error "Illegal function call".
std::string FormatUsing(double value, std::string_view pattern);

// DecimalText of the integer followed by one blank.
//   5 -> " 5 ";   -12 -> "-12 ";   -32768 -> "-32768 "
std::string IntegerDisplayText(std::int16_t value);
std::string IntegerDisplayText(std::int32_t value);

}  // namespace orbwrite
