#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"
#include "program/file_sets.h"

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

// What a terminal user answered about the file before the write, from a read of it
// without the lock (ReadSetsBeforeWrite). The make under the lock holds the file it
// reads against them: one that has changed in what an answer concerned is not written.
struct AnsweredAbout {
  std::optional<std::size_t> sets;            // "a": the set goes among the file's that many
  std::optional<std::string> replacedTitle;   // "y": the set of this title, named otherwise, replaced
};

// What the latest make of an --add write found and did, for the line after the write:
// whether an old file was read, what it held, and the sets it holds after. With
// `changedSinceAnswered` the write was refused because the file no longer holds what
// the answers were given about; `found` says what it holds now.
struct SetsWritten {
  bool oldFileRead = false;
  SetsFound found;
  std::size_t setsAfter = 0;
  bool changedSinceAnswered = false;
};

// The new contents of the file a run writes: the three lines, each followed by the
// line end; with `addsSet`, an existing regular file is read and its new contents are
// its own with the set in place of the set of its catalogue number, or at its end,
// its title in the style of the file's (AddSetToFile), and a file that holds anything
// but element sets is refused as "not
// an element set file" (a stream, a device or a FIFO is not read: it gets the set
// alone). `fileName` names the file in messages. With `addsSet`, and records that must
// outlive the contents:
// - `warnings` gets the merge's warning of a catalogue number that stands twice, the
//   one that counts the file's other sets with faults (set_file_check.h), and, without
//   `answered`, the warning of a set replaced that is named otherwise than the
//   new one (NamedOtherwise):
//     "t.tle: the set of 25338 replaced is NOAA 15, not NOAA 19"
//   (only those of the latest make);
// - `written`, when given, what the make found and did (SetsWritten);
// - `answered`, when given (the answers of a terminal user), refuses the write when the
//   file has changed since in what they concerned: another count of sets after "a", or
//   a set replaced that is named otherwise than the new one and than the one "y" was
//   given for. The refusal: "t.tle has changed since it was read".
NewContents SetContents(std::string_view fileName, const SetLines& lines, bool addsSet, WriteWarnings& warnings,
                        SetsWritten* written = nullptr, const AnsweredAbout* answered = nullptr);

// The line after an --add write to a file that was read, from what the make did
// (`title` and `line1` of the new set; numbers as columns 3-7 of a line 1 hold them,
// names by NameInTitle):
//   "Added 25338 NOAA 19 to t.tle (14 sets)."
//   "Replaced 25338 NOAA 15 in t.tle with NOAA 19."   ("Replaced 25338 NOAA 19 in
//   t.tle." when the names are the same satellite's)
std::string AddedSetLine(std::string_view fileName, const SetsWritten& written, std::string_view title,
                         std::string_view line1);

// What the check before the dialogue asks of the file, whose set is not typed yet:
// with `addsSet`, that an existing regular file holds element sets only, refused as
// SetContents refuses it; without, nothing.
NewContents ContentsOfAnySet(std::string_view fileName, bool addsSet);

}  // namespace orbwrite
