#include <signal.h>

#include <atomic>

#include "base/ending_signals.h"

namespace orbwrite {

namespace {

// The signals whose default action does not end the process: they are ignored
// (SIGCHLD, SIGURG, SIGWINCH), continue it or stop it. Every other signal from 1 to
// SIGRTMAX ends it, the real-time ones included.
bool EndsTheProcessByDefault(int signalNumber) {
  switch (signalNumber) {
    case SIGCHLD: case SIGURG: case SIGWINCH: case SIGCONT:
    case SIGSTOP: case SIGTSTP: case SIGTTIN: case SIGTTOU:
      return false;
    default:
      return true;
  }
}

// Calls `act` with every signal that ends the process by default and that the system
// lets the program catch: SIGKILL and the signals the C library keeps for itself are
// refused by sigaction and left out.
template <typename Act>
void ForEachEndingSignal(Act act) {
  for (int signalNumber = 1; signalNumber <= SIGRTMAX; ++signalNumber) {
    struct sigaction found {};
    const bool catchable = signalNumber != SIGKILL && ::sigaction(signalNumber, nullptr, &found) == 0;
    if (catchable && EndsTheProcessByDefault(signalNumber)) act(signalNumber);
  }
}

static_assert(std::atomic<EndingHook>::is_always_lock_free, "read by a signal handler");
std::atomic<EndingHook> endingHook{nullptr};
bool handlersSet = false;
struct sigaction previousActions[NSIG];

// Runs the hook, then lets the signal do what it would have done.
void RunHookAndEnd(int signalNumber) {
  if (const EndingHook hook = endingHook.load()) hook();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);  // delivered as the handler returns
}

void Handle(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = RunHookAndEnd;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, nullptr, &previousActions[signalNumber]);
  if (previousActions[signalNumber].sa_handler == SIG_IGN) return;
  ::sigaction(signalNumber, &action, nullptr);
}

void Unhandle(int signalNumber) { ::sigaction(signalNumber, &previousActions[signalNumber], nullptr); }

int holders = 0;
sigset_t beforeHolding;

}  // namespace

void SetEndingHook(EndingHook hook) {
  endingHook = hook;
  if (handlersSet) return;
  ForEachEndingSignal(Handle);
  handlersSet = true;
}

void ClearEndingHook() {
  if (handlersSet) ForEachEndingSignal(Unhandle);
  handlersSet = false;
  endingHook = nullptr;
}

// Stops and the like are held too; they come a moment later.
HeldEndingSignals::HeldEndingSignals() {
  if (holders++ > 0) return;
  sigset_t held;
  sigfillset(&held);
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&held, fault);
  ::sigprocmask(SIG_BLOCK, &held, &beforeHolding);
}

HeldEndingSignals::~HeldEndingSignals() {
  if (--holders > 0) return;
  ::sigprocmask(SIG_SETMASK, &beforeHolding, nullptr);
}

void FailWritesBeyondTheSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

void FailWritesToClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace orbwrite
