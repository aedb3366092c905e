/*
 * Builds number texts that begin with a sign position. A double goes through DecimalDigits and
 * RoundDigits first, and the resulting digits and point position alone choose between fixed and
 * exponent notation. The bare variants trim the same text, so both spellings agree digit for
 * digit.
 */
#include "conversions/decimal_text.h"

#include <charconv>

#include "conversions/digit_form.h"
#include "base/plain_text.h"

namespace orbwrite {

namespace {

std::string IntegerText(std::int64_t value) {
  char buffer[24];
  buffer[0] = value < 0 ? '-' : ' ';
  // Subtracting in unsigned arithmetic gives the right magnitude even for the most negative value,
  // whose negation would overflow a signed one.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, magnitude);
  return std::string(buffer, result.ptr);
}

constexpr int kTextDigits = 15;

}  // namespace

std::string DecimalText(std::int16_t value) { return IntegerText(value); }
std::string DecimalText(std::int32_t value) { return IntegerText(value); }

std::string DecimalText(double value) {
  const DigitForm form = RoundDigits(DecimalDigits(value), kTextDigits);
  std::string text(1, form.negative ? '-' : ' ');
  if (form.IsZero()) return text + '0';

  const std::string& digits = form.digits;
  const int n = static_cast<int>(digits.size());
  const int k = form.pointPosition;

  // n - k counts the places behind the point: 1E-15 (n 1, k -14) needs 15 and stays fixed, 1.5E-15
  // (n 2, k -14) needs 16 and gets an exponent.
  if (k <= kTextDigits && n - k <= kTextDigits) {
    if (k >= n) {
      text += digits;
      text.append(static_cast<std::size_t>(k - n), '0');
    } else if (k > 0) {
      text.append(digits, 0, static_cast<std::size_t>(k));
      text += '.';
      text.append(digits, static_cast<std::size_t>(k));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-k), '0');
      text += digits;
    }
    return text;
  }

  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  const int exponent = k - 1;
  text += 'D';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::string BareDecimalText(std::int32_t value) { return TrimLeft(DecimalText(value)); }

std::string BareDecimalText(double value) { return TrimLeft(DecimalText(value)); }

}  // namespace orbwrite
