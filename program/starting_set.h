#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/outcome.h"
#include "dialogue/element_fields.h"
#include "dialogue/set_answers.h"
#include "elements/kept_lines.h"
#include "files/file_system.h"

namespace orbwrite {

// The set that --from and --sat choose, as the fifteen answers that type it, or the
// refusal that says why there is none: the file cannot be read, is no file of element
// sets, or the set fails its checks (kExitFatal); --sat names no set or, missing, is
// needed (kExitUsage). Nothing of the dialogue has happened when a set is refused.
// `lines` are the set's lines as they stand in the file, every byte but the line
// ends (the blanks at their ends too), so that a set kept whole is written as it came.
// A file of orbit mean-elements records (known by its content: ReadFileContents)
// gives a record instead (OmmRecordChooser), as the answers and lines its values make
// (StartFromOmm); a file of sets among other text, its sets, the text skipped.
struct StartingSet {
  std::array<std::string, kElementFieldCount> answers;
  SetLineTexts lines;
  MaybeRefusal refusal;
  // The refusal's reason is that the bytes hold no set (or record) at all.
  bool holdsNone = false;
  // The catalogue number stands twice: the set not used; a record's doubtful values.
  std::vector<std::string> warnings;
  std::string note;      // the set --sat chose by the start of its name
  // A record's values that its columns cannot hold: answers that must change
  // (AnswerRules::unusable), by field.
  std::array<std::string, kElementFieldCount> unusable;
  // Whether the file is one of element sets, which --add's file-name prompt starts
  // from; a file of records is not.
  bool fromSetFile = true;
  // Whether the file holds text besides its sets, skipped, and named in the first
  // warning (a bulletin): its name is not where --add's file-name prompt starts, since
  // --add does not write into it, and the -o check judges it when it names it.
  bool amongText = false;
};

// What moving a starting set to a later launch did: the refusal (kExitUsage) when the
// epoch would leave 1957-2056 or the set's columns are no epoch and node to move; the
// note that names the moved values, empty when they stand as they did (a slip of 0).
struct SlipOutcome {
  MaybeRefusal refusal;
  std::string note;
};

// `start` moved to a launch `minutes` later (a text that IsSlipMinutes takes): the
// epoch's and the node's columns of its lines moved (SlipLaunch; a record's node too
// wide for its columns from the record's text, usable once moved), their check digits
// made anew, and the two answers the ones that type the moved columns, so that a kept
// answer keeps the moved columns and every other column stands as it did.
SlipOutcome SlipStartingSet(StartingSet& start, std::string_view minutes);

// `path` is relative to `folder`; `name` says what the name answer is (AnswersFromSet).
StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat, NameAnswer name);

// The same of bytes that are no file (a paste), named `name` in the refusals, with no
// --sat: one set, or one record, or a refusal.
StartingSet StartingSetOfBytes(std::string_view bytes, const std::string& name, NameAnswer nameAnswer);

}  // namespace orbwrite
