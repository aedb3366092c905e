#pragma once

// How Windows names become the paths its file calls take: the decisions only, in
// plain code so that they are built and tested on every platform. The Windows file
// system (windows_file_system.cpp, windows_names.cpp) makes the calls.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// The longest full path the file calls take without the "\\?\" prefix in a program
// that Windows does not treat as aware of long paths: MAX_PATH (260) less the
// terminating null.
inline constexpr std::size_t kLongestPlainPath = 259;

// Whether a name, in UTF-16, holds what no Windows name may hold: "*", "?", a control
// character (0 to 31, 127), "<", ">", '"', "|", or a ":" other than a drive's ("C:x")
// or the one that may end a device's name ("NUL:", "com1:", as in the last part of
// "sub\AUX:").
//   "C:\work\a.tle" -> false   "NUL:" -> false   "a:b" -> true   "COM10:" -> true
bool HoldsCharacterNoWindowsNameHolds(std::u16string_view name);

// A folder's path as the name was given and a name in it, as one name the file calls
// resolve as Windows resolves them: a name that has a drive or starts at a root is
// itself, a drive alone ("C:") keeps a name in that drive's current folder, and a
// separator goes between any other folder and the name.
//   "C:" + "x.tle" -> "C:x.tle"   "sub\" + "x.tle" -> "sub\x.tle"   "sub" + "x" -> "sub\x"
//   "" + "x.tle" -> "x.tle"       "sub" + "\x.tle" -> "\x.tle"
std::string JoinedName(std::string_view folder, std::string_view name);

// The form of a full path (as GetFullPathNameW gives it) that the file calls take
// whatever its length: with "\\?\" when it is longer than kLongestPlainPath,
// "\\?\UNC\server\share\..." for "\\server\share\...". Nothing when the path itself
// will do: it is short enough, or already a device's ("\\.\NUL") or prefixed one.
std::optional<std::u16string> LongPathForm(std::u16string_view fullPath);

}  // namespace orbwrite
