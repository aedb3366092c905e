#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {

// Shows the instructions (when setsEntered is 0 or less), asks the fifteen prompts and
// stores each answer in its field before the next prompt is shown. With
// `startingAnswers` (in prompt order) each prompt starts from its answer
// (ReadAnswerStartingAt).
void EnterElements(Console& console, std::int16_t& setsEntered, ElementSet& elements,
                   const std::array<std::string, kElementFieldCount>* startingAnswers = nullptr);

}  // namespace orbwrite
