#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orbwrite {

// The decimal form of a typed number taken apart, before any arithmetic. Blanks
// (space, tab, line feed, carriage return) are skipped wherever they stand, letters
// count in either case, and the scan stops at the first character that cannot
// continue the number; nothing is ever refused.
//
// The significand holds the first 19 significant digits (from the first non-zero
// one), padded with zeros to exactly 19 digits, so it is below 10^19 and converts to
// an extended value without loss; later digits are dropped without rounding. The
// number is significand × 10^exponent, up to the dropped digits.
//   "- 12 .5"  -> negative, 1250000000000000000, exponent -17
//   ".00705E2" -> 7050000000000000000, exponent -19
//   "5-4"      -> 5000000000000000000, exponent -18 (the "-" ends the number)
struct DecimalScan {
  bool negative = false;
  std::uint64_t significand = 0;  // 0 when the mantissa has no non-zero digit
  std::int32_t exponent = 0;      // d = e + i - z - 19, not yet held to any range
  bool pointWritten = false;
  bool exponentWritten = false;   // an "E" or "D", with or without digits
  int digitsAfterPoint = 0;       // every digit typed after the point, zeros included
  std::size_t markPosition = 0;   // the first non-blank position after the number
};

DecimalScan ScanDecimal(std::string_view text);

}  // namespace orbwrite
