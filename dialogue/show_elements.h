#pragma once

#include "console/console.h"
#include "elements/element_set.h"

namespace orbwrite {

// Echoes the entered element set: one labelled row per field, in prompt order.
void ShowElements(Console& console, const ElementSet& elements);

}  // namespace orbwrite
