#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// A number as its decimal text writes it, every digit kept and no binary float on the
// way, so that a value read from a file is rounded on its own digits: `digits` ×
// 10^`exponent`, the digits without leading zeros (empty for zero).
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// The whole text as a number: an optional sign, digits with at most one point (a digit
// on one side of it at least), and an optional exponent, "E" or "e" with an optional
// sign and its digits. Nothing for any other text, blanks included.
//   "-.22483E-4" -> negative, "22483", -9;   "0.00018852" -> "18852", -8;   "1e" -> none
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text);

// The magnitude × 10^`decimals` rounded to a whole number, halves away from zero: its
// digits without leading zeros, "0" for zero.
//   (34.24435, 4) -> "342444";   (-1.6E-7, 8) -> "16";   (0.00000000499, 8) -> "0"
std::string RoundedDigits(const ExactDecimal& value, int decimals);

// Whether the value is zero (however many zeros its text has).
inline bool IsZero(const ExactDecimal& value) { return value.digits.empty(); }

}  // namespace orbwrite
