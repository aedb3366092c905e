#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/console.h"
#include "files/output_file.h"

namespace orbwrite {

// What a write does while another run holds the file's lock, or another program has
// the file in use: after a second, a line on the standard error, once for each cause
// ("another run has it locked", "another program has it locked"); from then on, when the wait is `breakable` and the
// keyboard a terminal, the keys are read in raw mode so that Ctrl+C breaks the wait
// as it breaks an answer (before, and in the -o check ahead of the dialogue, it ends
// the run as a signal, with nothing written). Raw mode ends with the wait.
class LockWait {
 public:
  LockWait(Console& console, std::string_view fileName, bool breakable)
      : console_(console), fileName_(fileName), breakable_(breakable) {}
  ~LockWait();
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;

  void Waited(std::chrono::milliseconds waited, WaitingFor cause);

 private:
  Console& console_;
  std::string fileName_;
  bool breakable_;
  bool shownForRun_ = false;
  bool shownForProgram_ = false;
  bool rawMode_ = false;
};

}  // namespace orbwrite
