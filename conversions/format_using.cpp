#include "conversions/format_using.h"

#include <algorithm>
#include <array>

#include "conversions/decimal_text.h"
#include "conversions/digit_form.h"
#include "base/fatal_error.h"

namespace orbwrite {

namespace {

constexpr std::size_t kMostPatternPositions = 24;

// A field may grow by at most four characters before the exponential form takes over.
constexpr int kMostExcess = 4;

struct DisplayPattern {
  int integerPositions = 0;   // I: "#" before the point
  int fractionDigits = 0;     // F: "#" after the point
  bool hasPoint = false;
};

bool AllDigitPositions(std::string_view text) {
  return text.find_first_not_of('#') == std::string_view::npos;
}

DisplayPattern ReadPattern(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  const std::string_view integerPart = pattern.substr(0, point);
  const std::string_view fractionPart =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  if (pattern.size() > kMostPatternPositions || integerPart.size() + fractionPart.size() == 0 ||
      !AllDigitPositions(integerPart) || !AllDigitPositions(fractionPart)) {
    RaiseFatalError("Illegal function call");
  }
  return {static_cast<int>(integerPart.size()), static_cast<int>(fractionPart.size()),
          point != std::string_view::npos};
}

// The field text is built in place, without allocating. The longest text is an
// exponential form under a pattern without integer positions: "%%", "-", the point
// and up to 23 digits, then "D+dd" — 31 characters.
class FieldBuffer {
 public:
  void Put(char c) { characters_[length_++] = c; }
  void Put(int count, char c) {
    for (int i = 0; i < count; ++i) Put(c);
  }
  std::string ToString() const { return std::string(characters_.data(), length_); }

 private:
  std::array<char, 32> characters_{};
  std::size_t length_ = 0;
};

// The digit form with `integerDigits` (m) digits before the point, right-aligned in the
// pattern's I positions. Fitting (w = m + sign - I <= 0): w blanks in front, one of them
// a "0" before the point when m is 0. One to four characters over: "%" in front, no
// blanks. After the point come `zerosAfterPoint`, then the digits of D past its first m,
// then "0" up to exactly F digits.
void PutDigits(FieldBuffer& text, const DigitForm& form, int integerDigits, int zerosAfterPoint,
               const DisplayPattern& pattern) {
  const int excess = integerDigits + (form.negative ? 1 : 0) - pattern.integerPositions;
  int blanks = std::max(-excess, 0);
  const bool zeroBeforePoint = integerDigits == 0 && blanks >= 1;
  if (zeroBeforePoint) --blanks;

  if (excess > 0) text.Put('%');
  text.Put(blanks, ' ');
  if (form.negative) text.Put('-');
  if (zeroBeforePoint) text.Put('0');

  const std::string& digits = form.digits;
  const int digitCount = form.IsZero() ? 0 : static_cast<int>(digits.size());
  for (int i = 0; i < integerDigits; ++i) text.Put(i < digitCount ? digits[i] : '0');
  if (!pattern.hasPoint) return;

  text.Put('.');
  const int fractionDigits = pattern.fractionDigits;
  int placed = std::min(zerosAfterPoint, fractionDigits);
  text.Put(placed, '0');
  for (int i = integerDigits; i < digitCount && placed < fractionDigits; ++i, ++placed) {
    text.Put(digits[i]);
  }
  text.Put(fractionDigits - placed, '0');
}

// The 16-digit form rounded, halves up, to `places` digits after the point. A value
// below a tenth of the last place becomes zero; the sign stays in every case.
DigitForm RoundToPlaces(const DigitForm& form, int places) {
  const int keptDigits = form.pointPosition + places;
  if (keptDigits >= 0) return RoundDigits(form, keptDigits);
  DigitForm zero;
  zero.negative = form.negative;
  return zero;
}

// "D", the exponent's sign and its magnitude in two digits; 100 or more is written
// as "%" and the last digit.
void PutExponent(FieldBuffer& text, int exponent) {
  text.Put('D');
  text.Put(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  text.Put(magnitude >= 100 ? '%' : static_cast<char>('0' + magnitude / 10));
  text.Put(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

std::string FormatUsing(double value, std::string_view patternText) {
  const DisplayPattern pattern = ReadPattern(patternText);
  const DigitForm exact = DecimalDigits(value);
  FieldBuffer text;

  const DigitForm rounded = RoundToPlaces(exact, pattern.fractionDigits);
  const int integerDigits = std::max(rounded.pointPosition, 0);
  const int excess = integerDigits + (rounded.negative ? 1 : 0) - pattern.integerPositions;
  if (excess <= kMostExcess) {
    PutDigits(text, rounded, integerDigits, std::max(-rounded.pointPosition, 0), pattern);
    return text.ToString();
  }

  // Far too wide: J digits before the point, one position fewer than the pattern has
  // so that it holds the sign, and the exponent makes up the rest.
  int leadingDigits = std::max(pattern.integerPositions - 1, 0);
  if (leadingDigits + pattern.fractionDigits == 0) leadingDigits = 1;
  const DigitForm scaled = RoundDigits(exact, leadingDigits + pattern.fractionDigits);
  text.Put('%');
  PutDigits(text, scaled, leadingDigits, 0, pattern);
  PutExponent(text, scaled.pointPosition - leadingDigits);
  return text.ToString();
}

std::string IntegerDisplayText(std::int16_t value) { return DecimalText(value) + ' '; }
std::string IntegerDisplayText(std::int32_t value) { return DecimalText(value) + ' '; }

}  // namespace orbwrite
