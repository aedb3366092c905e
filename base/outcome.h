#pragma once

#include <optional>
#include <string>

namespace orbwrite {

// How a run ends, as its exit status says.
inline constexpr int kExitNormal = 0;     // a normal end, or a break
inline constexpr int kExitUsage = 2;      // a refused command line or option
inline constexpr int kExitStrict = 3;     // --strict: a warning ended the run
inline constexpr int kExitFatal = 255;    // a fatal error, or output that was lost

// A step that was refused before anything changed: nothing was written or shown of
// the dialogue, and the run ends with `message` on the standard error and
// `exitStatus`. A step that fails after the run has changed something (a file
// written in part, the dialogue under way) throws a FatalError instead
// (base/fatal_error.h), which the run reports.
struct Refusal {
  std::string message;
  int exitStatus = kExitFatal;
};

// What a step that may be refused returns: nothing when it went ahead.
using MaybeRefusal = std::optional<Refusal>;

}  // namespace orbwrite
