#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {

// The answer converted as the field's kind reads it and stored in its field. A fatal
// error of a conversion leaves the field as it was.
void StoreAnswer(const ElementField& field, std::string_view answer, ElementSet& elements);

// One field's prompt, its answer stored and judged (DoubtAboutAnswer); returns the
// answer stored. The answer starts from `initialAnswer` (ReadAnswerStartingAt: in the
// editor on a terminal keyboard, kept by an empty redirected answer), and on a
// terminal keyboard an answer is asked again, with the answer as typed in the editor:
// - when a conversion fails, after a line naming the field and the failure
//   ("Element Set Number: Overflow");
// - when it is doubtful, after the line naming the doubt; Enter keeps it as it stands,
//   anything else is a new answer, judged again.
// With redirected input a doubtful answer is kept and named on the standard error
// (ShowWarning), and a failing conversion ends the run as always.
std::string EnterField(Console& console, const ElementField& field, ElementSet& elements,
                       std::string_view initialAnswer = {});

// The answers of the fifteen fields as they were stored, in prompt order.
using EnteredAnswers = std::array<std::string, kElementFieldCount>;

// Shows the instructions (when setsEntered, the run's count of the sets entered
// before, is 0 or less), asks the fifteen prompts (EnterField) and stores each answer
// in its field before the next prompt is shown. With `startingAnswers` (in prompt
// order) each prompt starts from its answer.
EnteredAnswers EnterElements(Console& console, std::int16_t setsEntered, ElementSet& elements,
                             const EnteredAnswers* startingAnswers = nullptr);

}  // namespace orbwrite
