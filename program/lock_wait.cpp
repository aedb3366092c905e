/*
 * Reports a long wait for a locked file once per cause, then polls the keyboard on each later call
 * so that Ctrl+C leaves the wait as an exception.
 */
#include "program/lock_wait.h"

namespace orbwrite {

LockWait::~LockWait() {
  // Also runs when BreakRequested unwinds the wait, so the keyboard is restored on that path too.
  if (rawMode_) console_.platform.LeaveRawMode();
}

void LockWait::Waited(std::chrono::milliseconds waited, WaitingFor cause) {
  if (waited < std::chrono::seconds(1)) return;
  Platform& platform = console_.platform;
  bool& shown = cause == WaitingFor::kAnotherRunsLock ? shownForRun_ : shownForProgram_;
  if (!shown) {
    ShowNote(console_, "waiting for " + fileName_ +
                           (cause == WaitingFor::kAnotherRunsLock ? ": another run has it locked"
                                                                  : ": another program has it locked"));
    shown = true;
  }
  if (!breakable_ || !platform.InputIsTerminal()) return;
  if (!rawMode_) {
    platform.EnterRawMode();
    rawMode_ = true;
  }
  for (int key; (key = platform.ReadByteWithin(0)) != Platform::kNoByte && key != Platform::kEndOfInput;) {
    // Raw mode delivers Ctrl+C as byte 3 instead of raising a signal.
    if (key != 3) continue;   // other keys are dropped: no answer is being typed
    platform.DiscardTypeAhead();
    ShowText(console_, "*Break*");
    throw BreakRequested{};
  }
}

}  // namespace orbwrite
