#pragma once

#include <string_view>

namespace orbwrite {

// Whether `text` is line `lineNumber` (1 or 2) of a set that the detailed check of its
// columns (FaultsOfSet, set_file_reader.h) finds nothing at fault in, told in one pass
// over its 69 characters, eight at a time, for the readers of files of many sets. It
// recognises the form the line builder writes, which is the one most files hold:
//   line 1  "1 25544U 98067A   95123.45678901 -.00012345  00000-0 -12345-3 0  1234"
//   line 2  "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5637"
// the numbers' points where the builder puts them and blanks only in front of their
// digits; the designation, classification and ephemeris type any bytes but control
// characters (below 32).
// False says only that the detailed check must judge the line: a sound line of
// another form (a number with blanks behind it, a point elsewhere) is left to it too.
// A line it takes holds no line feed nor carriage return.
bool IsPlainlySoundLine(std::string_view text, int lineNumber);

}  // namespace orbwrite
