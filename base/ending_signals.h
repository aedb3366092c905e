#pragma once

namespace orbwrite {

// The one owner of the ways the process ends that the program can still act on: the
// signals that end a process by default on POSIX; on Windows Ctrl+C (outside raw
// mode), Ctrl+Break, the closing console, logoff and shutdown, a crash and abort.
// The console registers what it must undo before the end, the output file's writer
// holds them while an end would leave a temporary file behind, and main makes the
// process-wide choices at its start.

// What must be done before the process ends: only what a signal handler may do
// (async-signal-safe calls), and on Windows what a handler on another thread may do.
using EndingHook = void (*)();

// From SetEndingHook to ClearEndingHook every signal from 1 to SIGRTMAX that ends the
// process by default and can be caught (all but those that are ignored, continue or
// stop by default; the real-time ones included) runs `hook`, then ends the process as
// it would have; a signal found ignored stays ignored. On Windows the control events,
// a crash and abort run it the same way. One hook at a time: a second SetEndingHook
// replaces the first. ClearEndingHook puts back the actions found.
void SetEndingHook(EndingHook hook);
void ClearEndingHook();

// While one lives, an ending signal waits (on POSIX every signal but the faults the
// program's own code can cause, which would end it anyway; on Windows the control
// events, for as long as the system lets a handler wait); one that came meanwhile
// ends the process once the last holder is gone, as it would have. Holders may nest.
class HeldEndingSignals {
 public:
  HeldEndingSignals();
  ~HeldEndingSignals();
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;
};

// A write beyond the file-size limit fails (EFBIG, which the run reports) instead of
// SIGXFSZ killing the process with the output file half written. Process-wide: main
// calls it first. Nothing to do on Windows.
void FailWritesBeyondTheSizeLimit();

// A write to a closed pipe fails (EPIPE) instead of SIGPIPE ending the process: the
// console reports a closed output itself. Nothing to do on Windows.
void FailWritesToClosedPipes();

}  // namespace orbwrite
