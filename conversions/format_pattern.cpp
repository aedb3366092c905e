#include "conversions/format_pattern.h"

#include <algorithm>

#include "conversions/digit_form.h"

namespace orbwrite {

namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

struct PatternShape {
  int integerPlaceholders = 0;
  int fractionPlaceholders = 0;
};

PatternShape ShapeOf(std::string_view pattern) {
  PatternShape shape;
  bool afterPoint = false;
  for (const char c : pattern) {
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (IsPlaceholder(c)) {
      ++(afterPoint ? shape.fractionPlaceholders : shape.integerPlaceholders);
    }
  }
  return shape;
}

// The digit form rounded, halves up, to the last fraction placeholder.
DigitForm RoundToPattern(DigitForm form, int fractionPlaceholders) {
  const int keptDigits = form.pointPosition + fractionPlaceholders;
  if (static_cast<int>(form.digits.size()) <= keptDigits) return form;
  if (keptDigits < 0) return DigitForm{};
  return RoundDigits(form, keptDigits);
}

}  // namespace

std::string FormatPattern(std::int16_t value, std::string_view pattern) {
  return FormatPattern(static_cast<double>(value), pattern);
}

std::string FormatPattern(std::int32_t value, std::string_view pattern) {
  return FormatPattern(static_cast<double>(value), pattern);
}

std::string FormatPattern(double value, std::string_view pattern) {
  const PatternShape shape = ShapeOf(pattern);
  const DigitForm form = RoundToPattern(DecimalDigits(value), shape.fractionPlaceholders);
  const bool zero = form.IsZero();
  const std::string_view digits = zero ? std::string_view() : std::string_view(form.digits);
  const int digitCount = static_cast<int>(digits.size());
  const int k = form.pointPosition;

  // Integer digits P: the first k digits of D, zeros past its end. Fraction digits Q:
  // -k zeros when k is negative, then the digits of D after the first k.
  const int integerCount = zero ? 0 : std::max(k, 0);
  const int fractionCount = zero ? 0 : std::max(digitCount - k, 0);
  const auto integerDigit = [&](int i) { return i < digitCount ? digits[i] : '0'; };
  const auto fractionDigit = [&](int j) { return k + j < 0 ? '0' : digits[k + j]; };

  // Integer placeholders before the last `integerCount` of them are leading positions.
  const int leadingPositions = shape.integerPlaceholders - integerCount;

  // Written through a pointer into a text sized for the longest result, then cut.
  std::string text(pattern.size() + static_cast<std::size_t>(integerCount) + 1, '\0');
  char* out = text.data();
  const auto writeIntegerDigits = [&] {
    for (int i = 0; i < integerCount; ++i) *out++ = integerDigit(i);
  };

  if (form.negative && !zero) *out++ = '-';
  bool afterPoint = false;
  int integerIndex = 0;
  int fractionIndex = 0;
  for (const char c : pattern) {
    if (c == '.' && !afterPoint) {
      if (shape.integerPlaceholders == 0) writeIntegerDigits();
      *out++ = '.';
      afterPoint = true;
    } else if (!IsPlaceholder(c)) {
      *out++ = c;
    } else if (afterPoint) {
      if (fractionIndex < fractionCount) {
        *out++ = fractionDigit(fractionIndex);
      } else if (c == '0') {
        *out++ = '0';
      }
      ++fractionIndex;
    } else {
      if (leadingPositions <= 0) {
        if (integerIndex == 0) writeIntegerDigits();   // more digits than places
      } else if (integerIndex < leadingPositions) {
        if (c == '0') *out++ = '0';
      } else {
        *out++ = integerDigit(integerIndex - leadingPositions);
      }
      ++integerIndex;
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace orbwrite
