#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "dialogue/element_set_file.h"

namespace orbwrite {

// How the columns of a field in lines 1 and 2 are read and typed back as an answer.
enum class ColumnsKind {
  kTitle,            // the title line, as it stands (without its trailing blanks)
  kCatalogueNumber,  // five digits or Alpha-5, typed as they stand ("E8493")
  kText,             // any characters, typed without the blanks at their end
  kNumber,           // a decimal number with an optional sign, typed without blanks
  kCount,            // digits only, typed without blanks
  kEccentricity,     // seven digits of a fraction, typed behind a point (".0006703")
  kDragTerm,         // sign column, NNNNN, exponent sign and digit: "-11606-4"
};

// Where a field stands in a set: `line` 0 for the title, 1 or 2; columns from 1,
// both ends included (unused for the title).
struct SetColumns {
  int line;
  std::size_t first;
  std::size_t last;
  ColumnsKind kind;
  const char* what;   // names the field in a refusal
};

// The fifteen fields in prompt order.
extern const std::array<SetColumns, 15> kSetColumnsInPromptOrder;

// The columns' text of a field (the title line for the title).
std::string_view ColumnsText(const SetInFile& set, const SetColumns& columns);

// Whether the columns hold what their kind reads: blanks at the ends aside, a number is
// an optional sign, digits and at most one point; a count and a catalogue number are
// digits (or an Alpha-5 number); an eccentricity seven digits; a drag term a sign or
// blank, five digits, a sign or blank and one digit. A title and a text always are.
bool ColumnsReadable(std::string_view text, ColumnsKind kind);

// The answer that types the field's value as it stands in the set:
//   kEccentricity "0006703" -> ".0006703";   kDragTerm " 11606-4" -> "11606-4"
//   kNumber " .00012345" -> ".00012345";     kText "98067A  " -> "98067A"
std::string AnswerFromColumns(std::string_view text, ColumnsKind kind);

// The fifteen answers of a set, in prompt order.
std::array<std::string, 15> AnswersFromSet(const SetInFile& set);

}  // namespace orbwrite
