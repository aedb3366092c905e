/*
 * Turns one line typed at the console into a choice of answer, asking again until the text is
 * empty or a number in range, so callers get no error case.
 */
#include "program/way_back.h"

#include <string>

#include "base/plain_text.h"
#include "dialogue/element_fields.h"

namespace orbwrite {

namespace {

constexpr char kWayBackPrompt[] = "Enter writes the set; an answer's number (1-15) and Enter changes it:  ";

// The answer's number, from 1, when the text is one of them.
std::optional<std::size_t> AnswerNumber(std::string_view text) {
  // At most two digits, so the sum below cannot overflow: "06" gives 6, "006" is refused.
  if (text.empty() || text.size() > 2 || !AllDigits(text)) return std::nullopt;
  const std::size_t number = text.size() == 1 ? static_cast<std::size_t>(text[0] - '0')
                                              : static_cast<std::size_t>((text[0] - '0') * 10 + (text[1] - '0'));
  if (number < 1 || number > kElementFieldCount) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::size_t> AnswerToChange(Console& console) {
  for (;;) {
    const std::string answer = Trim(ReadAnswer(console, kWayBackPrompt));
    if (answer.empty()) return std::nullopt;
    // Typed 6 returns index 5; a refused text falls through to the next prompt.
    if (const std::optional<std::size_t> number = AnswerNumber(answer)) return *number - 1;
  }
}

}  // namespace orbwrite
