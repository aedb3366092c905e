#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {

// The answer converted as the field's kind reads it and stored in its field. A fatal
// error of a conversion leaves the field as it was.
void StoreAnswer(const ElementField& field, std::string_view answer, ElementSet& elements);

// Shows the instructions (when setsEntered is 0 or less), asks the fifteen prompts and
// stores each answer in its field before the next prompt is shown.
void EnterElements(Console& console, std::int16_t& setsEntered, ElementSet& elements);

}  // namespace orbwrite
