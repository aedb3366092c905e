#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "elements/element_set.h"

namespace orbwrite {

// Shows the instructions (when setsEntered is 0 or less), asks the fifteen prompts and
// stores each answer in its field before the next prompt is shown.
void EnterElements(Console& console, std::int16_t& setsEntered, ElementSet& elements);

}  // namespace orbwrite
