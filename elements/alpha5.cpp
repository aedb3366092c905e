#include "elements/alpha5.h"

#include <array>

#include "base/plain_text.h"
#include "elements/line_columns.h"

namespace orbwrite {

namespace {

constexpr std::size_t kWidth = kCatalogueNumberColumns.width();
static_assert(kWidth == kLine2CatalogueNumberColumns.width());

// What the letter in the first column counts: the place of the first of the digits.
constexpr std::int32_t LetterPlace() {
  std::int32_t place = 1;
  for (std::size_t digit = 1; digit < kWidth; ++digit) place *= 10;
  return place;
}
constexpr std::int32_t kLetterPlace = LetterPlace();

constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kFirstValue = kFirstAlpha5Number / kLetterPlace;
// The letters take over where five digits end, and the last letter's last number is
// the last Alpha-5 number.
static_assert(kFirstAlpha5Number == kLetterPlace * 10);
static_assert(kLastAlpha5Number ==
              (kFirstValue + static_cast<std::int32_t>(kLetters.size())) * kLetterPlace - 1);

// `value` in `width` decimal digits, zeros in front; `value` from 0 below 10^width.
std::string ZeroPadded(std::int32_t value, std::size_t width) {
  std::string digits(width, '0');
  for (std::size_t i = width; i > 0 && value > 0; --i, value /= 10) {
    digits[i - 1] = static_cast<char>('0' + value % 10);
  }
  return digits;
}

std::int32_t DigitsValue(std::string_view digits) {
  std::int32_t number = 0;
  for (char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

// The value of each byte as a letter, -1 for none: looked up, not searched for, since
// every catalogue number of a file of many sets is read. Bytes, not the locale: only 'a'
// to 'z' are small letters.
constexpr std::array<signed char, 256> LetterValues() {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (std::size_t index = 0; index < kLetters.size(); ++index) {
    const auto value = static_cast<signed char>(kFirstValue + static_cast<int>(index));
    const auto capital = static_cast<unsigned char>(kLetters[index]);
    values[capital] = value;
    values[capital - 'A' + 'a'] = value;
  }
  return values;
}
constexpr std::array<signed char, 256> kLetterValues = LetterValues();

}  // namespace

char Alpha5Letter(int letterValue) {
  const int index = letterValue - kFirstValue;
  if (index < 0 || index >= static_cast<int>(kLetters.size())) return '\0';
  return kLetters[static_cast<std::size_t>(index)];
}

int Alpha5Value(char letter) { return kLetterValues[static_cast<unsigned char>(letter)]; }

std::optional<std::string> WriteCatalogueNumber(std::int32_t number) {
  if (number < 0 || number > kLastAlpha5Number) return std::nullopt;
  if (number < kFirstAlpha5Number) return ZeroPadded(number, kWidth);
  return Alpha5Letter(number / kLetterPlace) + ZeroPadded(number % kLetterPlace, kWidth - 1);
}

std::optional<std::int32_t> ReadAlpha5Number(std::string_view columns) {
  if (columns.size() != kWidth) return std::nullopt;
  const int letterValue = Alpha5Value(columns[0]);
  const std::string_view digits = columns.substr(1);
  if (letterValue < 0 || !AllDigits(digits)) return std::nullopt;
  return letterValue * kLetterPlace + DigitsValue(digits);
}

std::optional<std::int32_t> ReadCatalogueNumber(std::string_view columns) {
  if (columns.size() != kWidth) return std::nullopt;
  // In one pass: the letter's value or the blanks first, then the digits, each taken
  // on as the next place of the number.
  std::size_t at = 0;
  std::int32_t number = Alpha5Value(columns[0]);
  if (number >= 0) {
    at = 1;
  } else {
    number = 0;
    while (at < kWidth && columns[at] == ' ') ++at;
    if (at == kWidth) return std::nullopt;
  }
  for (; at < kWidth; ++at) {
    if (!IsDigit(columns[at])) return std::nullopt;
    number = number * 10 + (columns[at] - '0');
  }
  return number;
}

}  // namespace orbwrite
