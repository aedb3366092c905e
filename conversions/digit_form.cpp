#include "conversions/digit_form.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orbwrite {

DigitForm DecimalDigits(double value) {
  DigitForm form;
  if (value == 0) return form;
  form.negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  if (magnitude < 1E16 && magnitude == std::trunc(magnitude)) {
    // A whole number of up to 16 digits is its own 16-digit form.
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(magnitude)).ptr;
    const auto digitCount = static_cast<std::size_t>(end - digits);
    std::size_t kept = digitCount;
    while (digits[kept - 1] == '0') --kept;
    form.digits.assign(digits, kept);
    form.pointPosition = static_cast<int>(digitCount);
    return form;
  }

  // libstdc++'s to_chars is exact: "d.ddddddddddddddde±x" is the magnitude correctly
  // rounded to 16 significant digits, always in that layout.
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 15);

  char digits[16];
  digits[0] = buffer[0];
  std::memcpy(digits + 1, buffer + 2, 15);
  std::size_t digitCount = 16;
  while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;
  form.digits.assign(digits, digitCount);

  // buffer[17] is the 'e'; then the exponent's sign and two or three digits.
  int scientificExponent = 0;
  for (const char* p = buffer + 19; p != result.ptr; ++p) {
    scientificExponent = 10 * scientificExponent + (*p - '0');
  }
  if (buffer[18] == '-') scientificExponent = -scientificExponent;
  form.pointPosition = scientificExponent + 1;
  return form;
}

DigitForm RoundDigits(const DigitForm& form, int digitCount) {
  assert(digitCount >= 0);
  if (form.digits.size() <= static_cast<std::size_t>(digitCount)) return form;

  DigitForm rounded;
  rounded.negative = form.negative;
  const bool roundUp = form.digits[static_cast<std::size_t>(digitCount)] >= '5';
  std::string kept = form.digits.substr(0, static_cast<std::size_t>(digitCount));
  int pointPosition = form.pointPosition;

  if (roundUp) {
    // Halves up: add one to the last kept digit and carry leftwards.
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') {
      kept[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      kept.assign(1, '1');  // the carry ran out of the first digit: 99.5 -> 100
      ++pointPosition;
    } else {
      ++kept[i - 1];
    }
  }
  while (!kept.empty() && kept.back() == '0') kept.pop_back();
  if (kept.empty()) return rounded;   // zero, sign kept

  rounded.digits = std::move(kept);
  rounded.pointPosition = pointPosition;
  return rounded;
}

}  // namespace orbwrite
