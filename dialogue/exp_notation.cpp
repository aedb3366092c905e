#include "dialogue/exp_notation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "conversions/extended.h"
#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "conversions/plain_text.h"
#include "conversions/power_of_ten.h"

namespace orbwrite {

namespace {

constexpr std::size_t kMantissaCharacters = 5;
constexpr std::size_t kExponentCharacters = 2;

}  // namespace

double ParseExpField(std::string_view answer) {
  if (answer.empty()) return 0.0;

  char mantissaText[1 + kMantissaCharacters] = {'.'};
  const std::string_view digits = answer.substr(0, kMantissaCharacters);
  std::copy(digits.begin(), digits.end(), mantissaText + 1);
  const double mantissa = ParseNumber(std::string_view(mantissaText, 1 + digits.size()));

  const std::size_t exponentLength = std::min(answer.size(), kExponentCharacters);
  const std::int16_t exponent =
      RoundToInt16(ParseNumber(answer.substr(answer.size() - exponentLength)));

  // One rounding in the extended format, one to the double.
  const Extended value = PowerOfTen(exponent) * Extended(mantissa);
  return static_cast<double>(value);
}

double ParseSignedExpField(std::string_view answer) {
  std::string rest = Trim(answer);
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest = TrimLeft(std::string_view(rest).substr(1));
  const double value = ParseExpField(rest);
  // A zero keeps its plus sign: "-" alone stores the same bits as an empty answer.
  return negative && value != 0.0 ? -value : value;
}

}  // namespace orbwrite
