#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/console.h"
#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {

// Values that rows show as the lines hold them, not as the record's value would be
// written, in prompt order; a row without one shows the record's value.
using ValuesAsInLines = std::array<std::optional<std::string>, kElementFieldCount>;

// Echoes the entered element set: one labelled row per field, in prompt order, each
// row with its value from `asInLines` where it has one.
void ShowElements(Console& console, const ElementSet& elements, const ValuesAsInLines& asInLines = {});

}  // namespace orbwrite
