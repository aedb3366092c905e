/*
 * Tries an answer to the NORAD prompt as an Alpha-5 number first and falls back to the ordinary
 * number reading only when that form does not match.
 */
#include "dialogue/norad_answer.h"

#include <string>

#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "base/plain_text.h"
#include "elements/alpha5.h"

namespace orbwrite {

std::optional<std::int32_t> Alpha5Answer(std::string_view answer) {
  return ReadAlpha5Number(Trim(answer));
}

std::int32_t ParseNoradAnswer(std::string_view answer) {
  const std::optional<std::int32_t> alpha5 = Alpha5Answer(answer);
  return alpha5 ? *alpha5 : RoundToInt32(ParseNumber(answer));
}

}  // namespace orbwrite
