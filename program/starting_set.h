#pragma once

#include <array>
#include <string>
#include <string_view>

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
struct StartingSet {
  std::array<std::string, kElementFieldCount> answers;
  SetLineTexts lines;
  MaybeRefusal refusal;
  std::string warning;   // the catalogue number stands twice: the set not used
  std::string note;      // the set --sat chose by the start of its name
};

// `path` is relative to `folder`; `name` says what the name answer is (AnswersFromSet).
StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat, NameAnswer name);

}  // namespace orbwrite
