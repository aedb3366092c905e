/*
 * Reads decimal text into a digit string and a power of ten, and rounds such a value to a number
 * of decimals, working on the digits throughout so that no binary fraction comes in. Zero is an
 * empty digit string, which RoundedDigits tests for first. Its result has neither sign nor point;
 * the sign stays in the value that was read.
 */
#include "conversions/exact_decimal.h"

#include <algorithm>

#include "base/plain_text.h"

namespace orbwrite {

namespace {

// An exponent's digits beyond these change nothing a field can hold: the value is
// either far too large for any columns or rounds to zero in all of them.
constexpr std::int64_t kLargestExponent = 100000;

}  // namespace

// The whole text must be a number: blanks, a missing mantissa digit or an exponent letter without
// digits give nullopt, while "5." and ".5" pass. "-12.50E1" gives negative, digits "1250" and
// exponent 1 - 2 = -1.
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text) {
  ExactDecimal value;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) value.negative = text[at++] == '-';
  std::string digits;
  std::size_t mantissaDigits = 0;
  std::int64_t fractionDigits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (IsDigit(c)) {
      digits += c;
      ++mantissaDigits;
      if (point) ++fractionDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    const std::size_t first = at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      // Holding the value at each step, not after the loop, keeps any number of exponent digits
      // from overflowing.
      exponent = std::min(exponent * 10 + (text[at] - '0'), kLargestExponent);
    }
    if (at == first) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (at != text.size()) return std::nullopt;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  value.digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
  value.exponent = exponent - fractionDigits;
  return value;
}

// Gives the magnitude times 10^decimals as a whole number, halves up: 1.25 to one decimal is "125"
// with shift -1, so "12" is kept and the 5 makes it "13".
std::string RoundedDigits(const ExactDecimal& value, int decimals) {
  if (value.digits.empty()) return "0";
  const std::int64_t shift = value.exponent + decimals;
  if (shift >= 0) return value.digits + std::string(static_cast<std::size_t>(std::min(shift, kLargestExponent)), '0');
  const std::size_t size = value.digits.size();
  const std::uint64_t dropped = static_cast<std::uint64_t>(-shift);
  if (dropped > size) return "0";   // the first digit dropped is a leading zero: below a half
  // kept may be 0, and then the first digit alone decides: to no decimals, 0.5 carries into "1"
  // and 0.4 leaves nothing, which the last line turns into "0".
  const std::size_t kept = size - static_cast<std::size_t>(dropped);
  std::string digits = value.digits.substr(0, kept);
  if (value.digits[kept] >= '5') {
    // Up by one, carrying through the nines.
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    // Only nines, or no digits at all, were kept: 9.99 to one decimal goes from "99" through "00"
    // to "100".
    if (at == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[at - 1];
    }
  }
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  return firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
}

}  // namespace orbwrite
