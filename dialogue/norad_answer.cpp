#include "dialogue/norad_answer.h"

#include <algorithm>
#include <string>

#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "base/plain_text.h"
#include "elements/alpha5.h"

namespace orbwrite {

namespace {

constexpr std::size_t kAlpha5Digits = 4;

}  // namespace

std::optional<std::int32_t> Alpha5Answer(std::string_view answer) {
  const std::string trimmed = Trim(answer);
  if (trimmed.size() != 1 + kAlpha5Digits) return std::nullopt;
  const int letterValue = Alpha5Value(trimmed[0]);
  const std::string_view digits = std::string_view(trimmed).substr(1);
  if (letterValue < 0 || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  std::int32_t number = letterValue;
  for (char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

std::int32_t ParseNoradAnswer(std::string_view answer) {
  const std::optional<std::int32_t> alpha5 = Alpha5Answer(answer);
  return alpha5 ? *alpha5 : RoundToInt32(ParseNumber(answer));
}

}  // namespace orbwrite
