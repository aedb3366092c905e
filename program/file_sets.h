#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "elements/set_file_merge.h"
#include "files/file_system.h"

namespace orbwrite {

// The sets a file holds, as one read of it found them: how many, and the first set of
// the catalogue number of the set being written (the one --add replaces).
struct SetsFound {
  std::size_t sets = 0;
  std::optional<NamedSet> sameNumber;

  // Whether the file holds sets besides the one of that number, which a file replaced
  // by the new set alone would lose.
  bool HoldsOtherSets() const { return sets > (sameNumber ? 1u : 0u); }
};

// The sets of the file `name` (relative to `folder`, links followed) for the set whose
// line 1 is `line1`, read before the write and without its lock, judged as its bytes
// come so that a file of many sets is not held. Nothing when there is no file to ask
// about: none of that name, one that is not a regular file, the program's own input or
// output, a name the write refuses, or a read that is refused (unreadable, longer than
// a read takes); the write then goes ahead as it would without a question. A file that
// holds anything but sets gives the sets before its first line that belongs to none.
std::optional<SetsFound> ReadSetsBeforeWrite(FileSystem& files, OutputFolder folder, std::string_view name,
                                             std::string_view line1);

// What SetsFound says of the sets of a merge, once it has been made.
SetsFound SetsFoundBy(const SetFileSplice& splice);

// Whether the set of the new set's number stands in the file under another name than
// `title`, the new set's title line: both have a name (NameInTitle), and they are not
// the same satellite's (SameSatelliteName). A set without a name has none to compare.
bool NamedOtherwise(const SetsFound& found, std::string_view title);

}  // namespace orbwrite
