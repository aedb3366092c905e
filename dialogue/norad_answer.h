#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbwrite {

// The catalogue number of an answer to the NORAD prompt. Without its blanks at either
// end, an answer of exactly one Alpha-5 letter (A-Z or a-z, no I or O) and four digits
// is letter value × 10000 + the digits; every other answer is RoundToInt32 of
// ParseNumber of the whole answer, as for any number prompt.
//   "E8493" and " e8493 " -> 148493;   "A0000" -> 100000;   "Z9999" -> 339999
//   "25544" -> 25544;   "I0001", "A123" and "A 0001" -> 0 (not numbers)
std::int32_t ParseNoradAnswer(std::string_view answer);

// The number of an answer in the Alpha-5 form, or nothing for any other answer.
std::optional<std::int32_t> Alpha5Answer(std::string_view answer);

}  // namespace orbwrite
