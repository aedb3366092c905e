#include "conversions/digit_form.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orbwrite {

DigitForm DecimalDigits(double value) {
  DigitForm form;
  if (value == 0) return form;
  form.negative = std::signbit(value);

  // libstdc++'s to_chars is exact: "d.ddddddddddddddde±x" is the magnitude correctly
  // rounded to 16 significant digits.
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 15);
  const char* end = result.ptr;
  const char* exponent = buffer;
  while (exponent != end && *exponent != 'e') ++exponent;

  std::string digits;
  digits.reserve(16);
  for (const char* p = buffer; p != exponent; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  int scientificExponent = 0;
  std::from_chars(*(exponent + 1) == '+' ? exponent + 2 : exponent + 1, end, scientificExponent);
  form.digits = std::move(digits);
  form.pointPosition = scientificExponent + 1;
  return form;
}

DigitForm RoundDigits(const DigitForm& form, int digitCount) {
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
