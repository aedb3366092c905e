#pragma once

#include <cstddef>
#include <optional>

#include "console/console.h"

namespace orbwrite {

// The line after the three lines, on a terminal keyboard, that leads back to an answer:
//   "Enter writes the set; an answer's number (1-15) and Enter changes it:  "
// read as an answer (ReadAnswer). Enter (an empty answer, blanks alone too) goes on:
// nothing. A number from 1 to 15, blanks at its ends ignored, gives that answer's index
// in prompt order (the summary's order), from 0. Anything else asks again. Ctrl+C breaks
// as at any answer (BreakRequested).
std::optional<std::size_t> AnswerToChange(Console& console);

}  // namespace orbwrite
