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

// ReadAnswer, then one name taken out of the answer; repeats with "Redo from start"
// until the answer holds exactly one item.
//   answers `a,b` then `out.tle` -> "out.tle", after a blank line and "Redo from start"
// With a `startingName`, every answer starts from that name, typed so that it comes
// back whole (ReadAnswerStartingAt): Enter, or an empty redirected answer, gives it.
std::string ReadFileName(Console& console, std::string_view prompt, std::string_view startingName = {});

// The answer that gives `name` back as its one item: the name itself, or in quotation
// marks when it holds a comma or a quotation mark or begins or ends with a blank.
//   "iss.tle" -> "iss.tle";   "a,b" -> "\"a,b\"";   " x" -> "\" x\""
std::string FileNameAnswer(std::string_view name);

}  // namespace orbwrite
