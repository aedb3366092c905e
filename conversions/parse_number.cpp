#include "conversions/parse_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "conversions/decimal_scan.h"
#include "conversions/extended.h"
#include "base/fatal_error.h"
#include "base/plain_text.h"
#include "conversions/power_of_ten.h"

namespace orbwrite {

namespace {

constexpr std::size_t kCharactersRead = 128;

// The decimal exponent is held to this range before scaling: below it every value
// is far under the smallest double, above it every value overflows.
constexpr std::int32_t kSmallestScale = -346;
constexpr std::int32_t kLargestScale = 314;

// The largest double plus half a unit in its last place, (1 - 2^-54) × 2^1024: from
// here on a value would round to infinity.
constexpr Extended kDoubleOverflowBound = MakeExtended(0xFFFFFFFFFFFFFC00, 960);

// value × 10000 must lie within the 64-bit signed range for the mark "@".
constexpr Extended kInt64Low(std::numeric_limits<std::int64_t>::min());
constexpr Extended kInt64High(std::numeric_limits<std::int64_t>::max());  // exact in 64 bits

bool FitsInt16(double value) { return value >= -32768.0 && value <= 32767.0; }
bool FitsInt32(double value) { return value >= -2147483648.0 && value <= 2147483647.0; }

void Require(bool condition) {
  if (!condition) RaiseFatalError("Type mismatch");
}

// M × 10^d, rounded to a double only here, the sign given after the rounding.
double DecimalValue(const DecimalScan& scan) {
  if (scan.significand == 0) return 0.0;  // -0 and 0E99999 give +0
  const std::int32_t scale = std::clamp(scan.exponent, kSmallestScale, kLargestScale);
  const Extended magnitude =
      ScaleByPowerOfTen(Extended(scan.significand), static_cast<int>(scale));
  if (magnitude >= kDoubleOverflowBound) RaiseFatalError("Overflow");
  const double rounded = static_cast<double>(magnitude);  // to nearest, ties to even
  return scan.negative ? -rounded : rounded;
}

bool IsTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&' || c == '@'; }

ParsedNumber ParseDecimal(std::string_view text) {
  const DecimalScan scan = ScanDecimal(text);
  const double value = DecimalValue(scan);
  const char mark = scan.markPosition < text.size() ? text[scan.markPosition] : '\0';
  const std::size_t length = scan.markPosition + (IsTypeMark(mark) ? 1 : 0);
  const bool whole = !scan.pointWritten && !scan.exponentWritten;
  switch (mark) {
    case '%':
      Require(whole && FitsInt16(value));
      break;
    case '&':
      Require(whole && FitsInt32(value));
      break;
    case '@': {
      const Extended scaled = Extended(value) * Extended(10000.0);
      Require(!scan.exponentWritten && scan.digitsAfterPoint <= 4 && scaled >= kInt64Low &&
              scaled <= kInt64High);
      break;
    }
    default:  // "!", "#" and anything else set no condition
      break;
  }
  return {value, length};
}

int RadixDigit(char c, unsigned radix) {
  int digit = -1;
  if (IsDigit(c)) digit = c - '0';
  if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  return digit < static_cast<int>(radix) ? digit : -1;
}

// The text from its "&" on. Values beyond 32 bits are refused with "Overflow", like
// the minus sign.
ParsedNumber ParseRadix(std::string_view text) {
  std::size_t position = 1;
  unsigned radix = 8;
  if (position < text.size()) {
    const char letter = text[position];
    if (letter == 'H' || letter == 'h') radix = 16;
    if (letter == 'H' || letter == 'h' || letter == 'O' || letter == 'o') ++position;
  }
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  std::uint64_t value = 0;
  for (; position < text.size(); ++position) {
    const int digit = RadixDigit(text[position], radix);
    if (digit < 0) break;
    value = value * radix + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFu) RaiseFatalError("Overflow");
  }
  if (negative && value != 0) RaiseFatalError("Overflow");

  const char mark = position < text.size() ? text[position] : '\0';
  // "@" has no meaning here and is not read.
  const std::size_t length = position + (IsTypeMark(mark) && mark != '@' ? 1 : 0);
  if (mark == '&') {
    Require(value <= 0x7FFFFFFFu);
    return {static_cast<double>(value), length};
  }
  // Two's complement in 16 bits up to FFFF, in 32 bits above.
  const double result = value <= 0xFFFFu
                            ? static_cast<double>(static_cast<std::int16_t>(value))
                            : static_cast<double>(static_cast<std::int32_t>(value));
  if (mark == '%') Require(FitsInt16(result));
  return {result, length};
}

// What is passed over before a number: space, tab and line feed. The 128 characters
// read start after them.
constexpr std::string_view kSkippedBeforeNumber = " \t\n";

}  // namespace

ParsedNumber ParseNumberPrefix(std::string_view text) {
  const std::size_t start = std::min(text.find_first_not_of(kSkippedBeforeNumber), text.size());
  const std::string_view number = text.substr(start, kCharactersRead);
  ParsedNumber parsed =
      number.starts_with('&') ? ParseRadix(number) : ParseDecimal(number);
  parsed.length += start;
  return parsed;
}

double ParseNumber(std::string_view text) { return ParseNumberPrefix(text).value; }

}  // namespace orbwrite
