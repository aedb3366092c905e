#pragma once

// How a conversion (or any other step of a run) gives up once the run is under way: it
// throws a FatalError carrying the report's message. The run sequence catches it at
// the top, after every file of the run has been closed by unwinding, and reports it.
// A step refused before anything changed returns a Refusal instead (base/outcome.h).
// Messages are fixed texts of the program, so a plain pointer to a literal is kept.

namespace orbwrite {

struct FatalError {
  const char* message;
  // A line on the standard error names the reason already (the file system's own
  // reason, a file name refused), so the run writes no other line for it there.
  bool reasonShown = false;
};

[[noreturn]] inline void RaiseFatalError(const char* message) { throw FatalError{message}; }

}  // namespace orbwrite
