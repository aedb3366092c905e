#pragma once

#include <cstddef>
#include <string_view>

namespace orbwrite {

// A typed answer read as a number. Leading blanks (space, tab, line feed) are skipped
// and only the 128 characters after them take part. Nothing is refused: the text is
// read as far as it forms a number and the rest is ignored, so "" and "abc" give 0.
//
// Decimal form: blanks are skipped anywhere, "E" or "D" (either case) starts the
// exponent. The first 19 significant digits are scaled by ScaleByPowerOfTen in the
// extended format and the result is rounded to a double once, at the end, so it is
// not always the nearest double (.87994 comes out one unit low).
//   "- 12 .5" -> -12.5;   "1.2.3" -> 1.2;   "5-4" -> 5;   "1 e 5" -> 100000
//   "-0" -> +0;   "1E-400" -> 0;   "1.7976931348623159E308" -> fatal "Overflow"
//
// Radix form, after "&": "&H" hexadecimal, "&O" or just "&" octal, no blanks skipped.
// Up to FFFF the value is a 16-bit two's complement number, above it a 32-bit one.
//   "&H1F" -> 31;   "&17" -> 15;   "&HFFFF" -> -1;   "&H10000" -> 65536
//   "&H-1" -> fatal "Overflow";   "&H100000000" -> fatal "Overflow" (beyond 32 bits)
//
// A type mark right after the number sets a condition (fatal "Type mismatch" when it
// fails): "%" a whole 16-bit value, "&" a whole 32-bit value (after the radix form:
// unsigned, at most 7FFFFFFF), "@" no exponent, at most four decimals, value × 10000
// within 64 bits; "!" and "#" none.
//   "25%" -> 25;   "2.5%" -> fatal "Type mismatch";   "&HFFFF&" -> 65535
double ParseNumber(std::string_view text);

// ParseNumber's value and the number of characters of the text it read: the leading
// blanks, the number with the blanks inside it and after it, and a type mark that
// belongs to the number. What follows is the text it did not use.
//   "51,6416" -> 51, 2;   " 1 e 5 " -> 100000, 7;   "25% x" -> 25, 3;   "abc" -> 0, 0
//   "&H1F" -> 31, 4;   "&H1FG" -> 31, 4;   "&H1F@" -> 31, 4 ("@" is no mark there)
struct ParsedNumber {
  double value;
  std::size_t length;
};
ParsedNumber ParseNumberPrefix(std::string_view text);

}  // namespace orbwrite
