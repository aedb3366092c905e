#pragma once

#include <string>
#include <string_view>

namespace orbwrite {

// Appends the modulo-10 check digit of a two-line element set line: the sum of every
// digit's value plus 1 for every minus sign, over the whole line, modulo 10. Other
// characters (blanks, letters, points, plus signs) add nothing.
//   ""        -> "0"
//   "1-2 A.5" -> "1-2 A.59"   (1 + 1 + 2 + 5)
void AppendChecksum(std::string& line);

// The check digit AppendChecksum would append to `line`, '0' to '9'.
char ChecksumDigit(std::string_view line);

}  // namespace orbwrite
