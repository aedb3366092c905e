#pragma once

#include <string>

#include "elements/element_set.h"

namespace orbwrite {

// The title line and lines 1 and 2 of the two-line element set, each line closed by
// its check digit. The previous contents of the three texts are replaced. Lines 1 and 2
// are always 69 characters: a value whose text is wider than its field's columns ends
// the run with "Overflow" (the texts are then left incomplete).
void MakeLines(const ElementSet& elements, std::string& titleLine, std::string& line1,
               std::string& line2);

}  // namespace orbwrite
