#pragma once

// Test support for POSIX signals.

#include <signal.h>
#include <unistd.h>

namespace orbwrite::testing {

inline volatile sig_atomic_t handledSignal = 0;
inline void NoteSignal(int signalNumber) { handledSignal = signalNumber; }

// Whether a signal sent to this process reaches a handler of its own. qemu-user keeps
// the highest real-time signals for itself, so a program under it never gets them.
inline bool SignalReachesAHandler(int signalNumber) {
  struct sigaction noting {}, previous {};
  noting.sa_handler = NoteSignal;
  ::sigemptyset(&noting.sa_mask);
  if (::sigaction(signalNumber, &noting, &previous) != 0) return false;
  handledSignal = 0;
  ::kill(::getpid(), signalNumber);
  for (int wait = 0; wait < 100 && handledSignal != signalNumber; ++wait) ::usleep(1000);
  ::sigaction(signalNumber, &previous, nullptr);
  return handledSignal == signalNumber;
}

}  // namespace orbwrite::testing
