#pragma once

#include <array>
#include <string>

#include "dialogue/element_fields.h"
#include "dialogue/show_elements.h"
#include "elements/kept_lines.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

// What the name answer of a set is: the name alone, without the three-line style's
// "0 " (the editor on a terminal starts from it, so that a changed name is written in
// the style of the file it goes into), or the title line whole, as redirected answers
// are judged against it (the same title typed again is kept, the name alone a change).
enum class NameAnswer { kNameAlone, kTitleWhole };

// The fifteen answers that type a set's values as they stand in its columns, in
// prompt order, each cut to the longest answer the line editor takes (a long title).
// The name is the title line whole, but for the three-line style's "0 " before it
// with kNameAlone:
//   "0 ISS (ZARYA)" -> "ISS (ZARYA)";   "  Vanguard" -> "  Vanguard"
std::array<std::string, kElementFieldCount> AnswersFromSet(const SetInFile& set,
                                                           NameAnswer name = NameAnswer::kNameAlone);

// The summary's values for the kept fields (`kept`, in prompt order) of the set of
// `lines` whose rows would not show what the lines hold: the title whole, however long
// (a "0 " before the name too, as the title line is written),
// and the drag terms as their columns hold them ("28098-4", not "02810-3"; "-12345-9").
ValuesAsInLines KeptValuesAsInLines(const SetLineTexts& lines,
                                    const std::array<bool, kElementFieldCount>& kept);

}  // namespace orbwrite
