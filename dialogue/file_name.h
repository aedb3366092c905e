#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace orbwrite {

// The one item of a file-name answer, or nothing when the answer must be typed again.
//   `  out.tle  ` -> "out.tle"        `"a,b"` -> "a,b"       `"  x ` -> "  x "
//   `a,b` -> refused                  `"x" y` -> refused     `""` or blanks -> ""
std::optional<std::string> TakeFileNameItem(std::string_view answer);

// An answer whose item is `name`: the name itself, or the name in quotation marks when
// it holds a comma or blanks at its ends.
//   "out.tle" -> `out.tle`;   "a,b" -> `"a,b"`;   " x" -> `" x"`
std::string FileNameAnswer(std::string_view name);

// ReadAnswerStartingAt `initialAnswer` (so that redirected, an empty answer is
// `initialAnswer`), then one name taken out of the answer; repeats with "Redo from
// start", from an empty answer, until the answer holds exactly one item.
//   answers `a,b` then `out.tle` -> "out.tle", after a blank line and "Redo from start"
// An answer cut at 255 characters is refused, not cut to a shorter name: the line
// "file name longer than 255 characters: refused, not cut" on the standard error
// (ShowError), then redirected the fatal error "Bad file name"; on a terminal keyboard
// "Bad file name" is shown and the name asked for again, from an empty answer.
std::string ReadFileName(Console& console, std::string_view prompt,
                         std::string_view initialAnswer = {});

}  // namespace orbwrite
