#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// The one item of a file-name answer, or nothing when the answer must be typed again.
//   `  out.tle  ` -> "out.tle"        `"a,b"` -> "a,b"       `"  x ` -> "  x "
//   `a,b` -> refused                  `"x" y` -> refused     `""` or blanks -> ""
std::optional<std::string> TakeFileNameItem(std::string_view answer);

}  // namespace orbwrite
