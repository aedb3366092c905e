#pragma once

#include <array>
#include <optional>
#include <string>

#include "dialogue/element_fields.h"

namespace orbwrite {

// What the command line's options ask of a run. Without any, the run is the plain
// dialogue.
struct RunOptions {
  std::optional<std::string> fromFile;     // --from FILE: the answers start from a set
  std::optional<std::string> sat;          // --sat SET: which set of that file
  bool addsSet = false;                    // --add: the set goes in among the file's others
  std::optional<std::string> outputFile;   // --output FILE, -o FILE: no file-name prompt
  bool strict = false;                     // --strict: redirected, the first warning ends the run
  // --line-ends lf|crlf, as the bytes "\n" or "\r\n": the end of each line written;
  // without, CR LF, and with --add the end of the file's first line.
  std::optional<std::string> lineEnd = std::nullopt;
  // --answer FIELD=TEXT, in prompt order (of kHeightFields with --heights): TEXT is
  // where the field's prompt starts, in place of the --from set's answer or of an
  // empty one.
  std::array<std::optional<std::string>, kElementFieldCount> answers{};
  // --heights: the perigee and apogee heights are asked in place of the eccentricity
  // and the mean motion (kHeightFields), which are worked out from them.
  bool heights = false;
  // --slip MINUTES, a signed decimal: the --from set moved to a launch that many
  // minutes later, its epoch and node moved before the dialogue.
  std::optional<std::string> slip = std::nullopt;
};

}  // namespace orbwrite
