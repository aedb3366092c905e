#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"

namespace orbwrite {

// The three lines of the set a run writes, and how they are written.
struct SetLines {
  std::string_view titleLine;
  std::string_view line1;
  std::string_view line2;
  // The title line is the starting set's, its name kept: --add writes it whole as it
  // stood, not in the style of the file's titles.
  bool titleAsItStood = false;
  // Each line's end (--line-ends); empty: CR LF, and with --add the file's own.
  std::string_view lineEnd = {};
};

// The warnings found while a write makes the file's new contents, under its lock: kept
// for the standard error once the write is done, or, in a run that stops at warnings,
// the first one refuses the write (kExitStrict), which leaves the file as it was.
struct WriteWarnings {
  bool stopAtFirst = false;
  std::vector<std::string> texts;

  // Takes one warning; the refusal when the run stops at it.
  MaybeRefusal Add(std::string text);
};

// The new contents of the file a run writes: the three lines, each followed by the
// line end; with `addsSet`, an existing regular file is read and its new contents are
// its own with the set in place of the set of its catalogue number, or at its end,
// its title in the style of the file's (AddSetToFile), and a file that holds anything
// but element sets is refused as "not
// an element set file" (a stream, a device or a FIFO is not read: it gets the set
// alone). The merge's warning of a catalogue number that stands twice goes to
// `warnings` (only those of the latest make), which must outlive the contents. `fileName` names the file in messages.
NewContents SetContents(std::string_view fileName, const SetLines& lines, bool addsSet, WriteWarnings& warnings);

// What the check before the dialogue asks of the file, whose set is not typed yet:
// with `addsSet`, that an existing regular file holds element sets only, refused as
// SetContents refuses it; without, nothing.
NewContents ContentsOfAnySet(std::string_view fileName, bool addsSet);

}  // namespace orbwrite
