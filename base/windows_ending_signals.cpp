#include <windows.h>

#include <atomic>
#include <csignal>

#include "base/ending_signals.h"

namespace orbwrite {

namespace {

// The control handler runs on a thread of its own.
std::atomic<EndingHook> endingHook{nullptr};
bool handlersSet = false;

void RunHook() {
  if (const EndingHook hook = endingHook.load()) hook();
}

// Set while no holder lives.
HANDLE ControlEventsReleased() {
  static const HANDLE released = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
  return released;
}

// Ctrl+C outside raw mode, Ctrl+Break, the console closed, logoff, shutdown: once no
// longer held, the hook, then the next handler (in the end the system's, which ends
// the process).
BOOL WINAPI RunHookOnControl(DWORD) {
  ::WaitForSingleObject(ControlEventsReleased(), INFINITE);
  RunHook();
  return FALSE;
}

LONG WINAPI RunHookOnCrash(EXCEPTION_POINTERS*) {
  RunHook();
  return EXCEPTION_CONTINUE_SEARCH;
}

void RunHookOnAbort(int signalNumber) {
  RunHook();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

LPTOP_LEVEL_EXCEPTION_FILTER previousCrashFilter = nullptr;
void (*previousAbortHandler)(int) = SIG_DFL;

int holders = 0;

}  // namespace

void SetEndingHook(EndingHook hook) {
  endingHook = hook;
  if (handlersSet) return;
  ::SetConsoleCtrlHandler(RunHookOnControl, TRUE);
  previousCrashFilter = ::SetUnhandledExceptionFilter(RunHookOnCrash);
  previousAbortHandler = std::signal(SIGABRT, RunHookOnAbort);
  handlersSet = true;
}

void ClearEndingHook() {
  if (handlersSet) {
    std::signal(SIGABRT, previousAbortHandler);
    ::SetUnhandledExceptionFilter(previousCrashFilter);
    ::SetConsoleCtrlHandler(RunHookOnControl, FALSE);
  }
  handlersSet = false;
  endingHook = nullptr;
}

// The system allows the control handler a few seconds for a closing console.
HeldEndingSignals::HeldEndingSignals() {
  if (holders++ == 0) ::ResetEvent(ControlEventsReleased());
}

HeldEndingSignals::~HeldEndingSignals() {
  if (--holders == 0) ::SetEvent(ControlEventsReleased());
}

void FailWritesBeyondTheSizeLimit() {}

void FailWritesToClosedPipes() {}

}  // namespace orbwrite
