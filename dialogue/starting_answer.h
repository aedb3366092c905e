#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace orbwrite {

// The answer to a prompt that starts from a value: on a terminal keyboard the answer
// is edited from `value` (Enter keeps it); redirected, an empty answer keeps `value`
// whole and any other replaces it. The answer tells whether it was cut (TypedAnswer):
// a value longer than an answer holds is kept cut at 255 characters, as the editor
// cuts it. `atInputEnd` says what redirected input that has ended gives (InputEnd): an
// empty answer, which keeps `value`, or the fatal error.
TypedAnswer ReadAnswerStartingAt(Console& console, std::string_view prompt, std::string_view value,
                                 InputEnd atInputEnd = InputEnd::kFatal);

}  // namespace orbwrite
