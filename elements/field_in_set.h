#pragma once

#include <string>
#include <string_view>

#include "elements/line_columns.h"

namespace orbwrite {

// A field as it stands in a set, from the text of its columns (ColumnsText in
// set_file_reader.h): whether they hold what the field's kind reads, and the answer
// that types the value back.

// Whether the columns hold what their kind reads: blanks at the ends aside, a number is
// an optional sign, digits and at most one point; a count digits; a catalogue number
// five digits or an Alpha-5 number; an eccentricity digits in every column; a drag
// term a sign or blank, five digits, a sign or blank and one digit. A title and a text
// always are.
bool ColumnsReadable(std::string_view text, const LineColumns& columns);

// The answer that types the field's value as it stands in the set:
//   kEccentricity "0006703" -> ".0006703";   kDragTerm " 11606-4" -> "11606-4"
//   kNumber " .00012345" -> ".00012345";     kText "98067A  " -> "98067A"
//   kTitle: the title line whole, however long
std::string AnswerFromColumns(std::string_view text, ColumnsKind kind);

}  // namespace orbwrite
