#pragma once

#include <string>
#include <string_view>

#include "files/output_file.h"

namespace orbwrite {

// The three lines of the set a run writes.
struct SetLines {
  std::string_view titleLine;
  std::string_view line1;
  std::string_view line2;
};

// The new contents of the file a run writes: the three lines, each followed by CR LF;
// with `addsSet`, an existing regular file is read and its new contents are its own
// with the set in place of the set of its catalogue number, or at its end
// (AddSetToFile), and a file that holds anything but element sets is refused as "not
// an element set file" (a stream, a device or a FIFO is not read: it gets the set
// alone). The merge's warning of a catalogue number that stands twice goes to
// `warning`, which must outlive the contents. `fileName` names the file in messages.
NewContents SetContents(std::string_view fileName, const SetLines& lines, bool addsSet, std::string& warning);

// What the check before the dialogue asks of the file, whose set is not typed yet:
// with `addsSet`, that an existing regular file holds element sets only, refused as
// SetContents refuses it; without, nothing.
NewContents ContentsOfAnySet(std::string_view fileName, bool addsSet);

}  // namespace orbwrite
