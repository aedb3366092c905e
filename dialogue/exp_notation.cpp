#include "dialogue/exp_notation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversions/extended.h"
#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "base/plain_text.h"
#include "conversions/power_of_ten.h"

namespace orbwrite {

namespace {

constexpr std::size_t kMantissaCharacters = 5;
constexpr std::size_t kExponentCharacters = 2;

// "." and the first five characters: the text the mantissa is read from.
struct MantissaText {
  explicit MantissaText(std::string_view answer) {
    const std::string_view digits = answer.substr(0, kMantissaCharacters);
    std::copy(digits.begin(), digits.end(), characters + 1);
    length = 1 + digits.size();
  }
  std::string_view Text() const { return std::string_view(characters, length); }

  char characters[1 + kMantissaCharacters] = {'.'};
  std::size_t length;
};

// The last two characters: the text the exponent is read from.
std::string_view ExponentText(std::string_view answer) {
  return answer.substr(answer.size() - std::min(answer.size(), kExponentCharacters));
}

// A signed answer without its blanks at either end and without its sign and the blanks
// after the sign.
struct SignedAnswer {
  explicit SignedAnswer(std::string_view answer) : rest(Trim(answer)) {
    negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest = TrimLeft(std::string_view(rest).substr(1));
  }

  std::string rest;
  bool negative;
};

}  // namespace

double ParseExpField(std::string_view answer) {
  if (answer.empty()) return 0.0;

  const double mantissa = ParseNumber(MantissaText(answer).Text());
  const std::int16_t exponent = RoundToInt16(ParseNumber(ExponentText(answer)));

  // One rounding in the extended format, one to the double.
  const Extended value = PowerOfTen(exponent) * Extended(mantissa);
  return static_cast<double>(value);
}

double ParseSignedExpField(std::string_view answer) {
  const SignedAnswer signedAnswer(answer);
  const double value = ParseExpField(signedAnswer.rest);
  // A zero keeps its plus sign: "-" alone stores the same bits as an empty answer.
  return signedAnswer.negative && value != 0.0 ? -value : value;
}

std::vector<std::string> UnreadExpFieldText(std::string_view answer) {
  const std::string rest = SignedAnswer(answer).rest;
  std::vector<bool> read(rest.size(), false);
  // The mantissa's text starts with the point, which is always read.
  const std::size_t mantissaRead = ParseNumberPrefix(MantissaText(rest).Text()).length - 1;
  std::fill_n(read.begin(), std::min(mantissaRead, rest.size()), true);
  const std::string_view exponentText = ExponentText(rest);
  const std::size_t exponentStart = rest.size() - exponentText.size();
  std::fill_n(read.begin() + static_cast<std::ptrdiff_t>(exponentStart),
              ParseNumberPrefix(exponentText).length, true);

  std::vector<std::string> unread;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (read[i]) continue;
    if (i == 0 || read[i - 1]) unread.emplace_back();
    unread.back() += rest[i];
  }
  return unread;
}

}  // namespace orbwrite
