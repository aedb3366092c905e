#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orbwrite {

// A number laid out by a pattern. "0" is a digit placeholder that always writes a
// digit, "#" one that writes only a digit the value has, the first "." is the decimal
// point, and every other character is copied in its place. The value is rounded, halves
// up on its 16-digit decimal form, to the pattern's fraction placeholders. Integer digits
// beyond the placeholders are all written; a pattern without integer placeholders puts
// them before the point. A minus sign, for a value that does not round to zero, comes
// before the whole text. Integers go through the double of the same value.
//   0 under "####" -> "";   -5 under "1 00000U " -> "-1 00005U "
//   51.64165 under "##0.0000 " -> "51.6417 ";   999.99995 -> "1000.0000 "
//   0.5 under ".00000000  " -> ".50000000  ";   1.5 -> "1.50000000  "
std::string FormatPattern(std::int16_t value, std::string_view pattern);
std::string FormatPattern(std::int32_t value, std::string_view pattern);
std::string FormatPattern(double value, std::string_view pattern);

}  // namespace orbwrite
