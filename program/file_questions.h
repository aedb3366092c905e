#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "program/add_set.h"
#include "program/file_sets.h"

namespace orbwrite {

// Shows `question` and waits for one key, read in raw mode: its character, or 0 for a
// key that is none (Enter, an arrow). A character is shown behind the question, and the
// line is ended. Ctrl+C shows "*Break*" and throws BreakRequested, as at a prompt; the
// terminal's end is "Input past end of file". A resized window is no key; after the
// program was stopped and continued the question is shown again.
char AskForKey(Console& console, std::string_view question);

// What the questions about the file decided.
struct FileAnswers {
  bool anotherName = false;   // the file is not written: the name is asked again
  bool addsSet = false;       // the set goes in among the file's sets, as with --add
  AnsweredAbout answered;     // what the answers were given about (add_set.h)
};

// The questions about the file `fileName` before it is written, from what a read of it
// found (ReadSetsBeforeWrite; nothing when there was none). Asked only on a terminal
// keyboard, each after the other:
// - without --add (`addsSet`), a file that holds other sets than the one of this set's
//   number (SetsFound::HoldsOtherSets):
//     "sats.tle holds 13 element sets. r replaces the file, a adds this set among them
//     (as --add), any other key gives another name: "
//   "a" is the answer that adds the set;
// - with --add or "a", a set of this number named otherwise (NamedOtherwise):
//     "t.tle holds 25338 as NOAA 15, not NOAA 19. y replaces it, any other key gives
//     another name: "
// Redirected, nothing is read: a file replaced that holds other sets is named in a
// warning (ShowWarning, so that --strict stops the run before the file is touched):
//     "sats.tle holds 13 element sets; the file is replaced by this one alone (--add keeps them)"
// and a set named otherwise is the make's warning (SetContents).
FileAnswers AskAboutFile(Console& console, std::string_view fileName, const std::optional<SetsFound>& found,
                         bool addsSet, std::string_view titleLine);

}  // namespace orbwrite
