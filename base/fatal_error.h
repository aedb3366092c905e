#pragma once

// The one way a conversion (or any other step of a run) gives up: it throws a
// FatalError carrying the report's message. The run sequence catches it at the top,
// after every file of the run has been closed by unwinding, and reports it.
// Messages are fixed texts of the program, so a plain pointer to a literal is kept.

namespace orbwrite {

struct FatalError {
  const char* message;
};

[[noreturn]] inline void RaiseFatalError(const char* message) { throw FatalError{message}; }

}  // namespace orbwrite
