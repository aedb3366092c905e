#pragma once

#include <array>
#include <chrono>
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
// row with its value from `asInLines` where it has one. With `now` (on a terminal), the
// epoch's row is followed by a line under its value with the epoch as a date and its
// age (EpochDateAndAge), when the epoch is a day of its year.
//   "                                          2026-12-26 12:25:40 UTC, 2.3 days before now"
void ShowElements(Console& console, const ElementSet& elements, const ValuesAsInLines& asInLines = {},
                  std::optional<std::chrono::system_clock::time_point> now = std::nullopt);

}  // namespace orbwrite
