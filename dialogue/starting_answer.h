#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace orbwrite {

// The answer to a prompt that starts from a value: on a terminal keyboard the answer
// is edited from `value` (Enter keeps it); redirected, an empty answer keeps `value`
// whole and any other replaces it. The answer tells whether it was cut (TypedAnswer).
TypedAnswer ReadAnswerStartingAt(Console& console, std::string_view prompt, std::string_view value);

}  // namespace orbwrite
