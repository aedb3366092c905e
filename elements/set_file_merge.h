#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// How the set's lines are written among the file's, beyond their texts.
struct AddedSetStyle {
  // The title line is the one the set had where it came from (its name kept): written
  // whole as it stood, whatever the file's titles are like.
  bool titleAsItStood = false;
  // The end of each line written; empty: the end of the file's first line.
  std::string_view lineEnd;
};

// A file of element sets with one set added or replaced: the new contents, or the
// refusal of a file that holds anything but element sets and blank lines.
struct SetFileUpdate {
  std::string contents;
  std::string refusal;
  std::string warning;   // the catalogue number stands twice: names the set kept
};

// The set of the three lines (title, line 1, line 2) takes the place of the first set
// with its catalogue number, or goes at the end when there is none. Every other byte
// stays as it was (a byte-order mark at the start too); the new lines end as the
// style says, else as the file's first line does (LF or CR LF), and with CR LF in a
// file without a line end. `fileName` only names the file in messages.
//
// The title follows the file's: when its first title line has the three-line style's
// "0 " (HasThreeLineMark), the title is "0 " and the name (NameInTitle); in a file of
// sets none of which has a title, the set goes in as its two lines; otherwise, and in
// a file without sets, the title is as given. A title as it stood is written whole,
// and an empty title line is left out: the set goes in as a two-line set.
//   "" + set                          -> title CR LF, line 1 CR LF, line 2 CR LF
//   "" + set with an empty title      -> line 1 CR LF, line 2 CR LF
//   "A\n1 ...\n2 ...\n" + a set of another number -> the old bytes, then the set with LF
//   "0 A\n1 ...\n2 ...\n" + "B"     -> ... "0 B\n" and lines 1 and 2
SetFileUpdate AddSetToFile(std::string_view oldContents, std::string_view fileName,
                           std::string_view titleLine, std::string_view line1,
                           std::string_view line2, const AddedSetStyle& style = {});

// A set of the file as the run names it: its title line's text (empty for a two-line
// set) and its catalogue number as columns 3-7 of its line 1 hold it.
struct NamedSet {
  std::string title;
  std::string number;
};

// The same update as the old bytes it keeps and the bytes it puts among them, so that a
// file of many sets can be written without being copied whole: the new contents are
// `before`, `inserted`, then `after`, where `before` and `after` are views into the old
// contents. Empty, but for the refusal, when the file is refused. It also says what it
// did: the set it replaced (none when the set went at the end) and the sets the file
// holds after it.
struct SetFileSplice {
  std::string_view before;
  std::string inserted;
  std::string_view after;
  std::string refusal;
  std::string warning;
  std::optional<NamedSet> replaced;
  std::size_t setsAfter = 0;
};
SetFileSplice SpliceSetIntoFile(std::string_view oldContents, std::string_view fileName,
                           std::string_view titleLine, std::string_view line1,
                           std::string_view line2, const AddedSetStyle& style = {});

}  // namespace orbwrite
