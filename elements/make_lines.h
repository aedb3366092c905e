#pragma once

#include <string>

#include "base/fatal_error.h"
#include "elements/element_set.h"

namespace orbwrite {

// The fatal error of a value that has no text in its columns, thrown by MakeLines and
// also by the summary (ShowElements, for a drag term that has no field at all). `field`
// is the address of that member of the record given to either (&elements.eccentricity),
// or null when the line as a whole came out too long.
struct FieldOverflow : FatalError {
  const void* field;
};

// The title line and lines 1 and 2 of the two-line element set, each line closed by
// its check digit. The previous contents of the three texts are replaced. Lines 1 and 2
// are always 69 characters: a value whose text is wider than its field's columns ends
// the run with "Overflow" (the texts are then left incomplete), thrown as a
// FieldOverflow that names the field.
void MakeLines(const ElementSet& elements, std::string& titleLine, std::string& line1,
               std::string& line2);

}  // namespace orbwrite
