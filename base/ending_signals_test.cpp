#include "base/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/signal_delivery.h"

namespace orbwrite {
namespace {

// The marks a child process wrote, and how it ended.
struct ChildEnd {
  std::string marks;
  int status = 0;
};

int markPipe = -1;

void Mark(char mark) { [[maybe_unused]] const ssize_t ignored = ::write(markPipe, &mark, 1); }
void MarkHook() { Mark('H'); }

// Runs `child` in a forked process that then exits with status 0. A signal that dumps
// core (SIGQUIT, SIGABRT, SIGSEGV) leaves no core file behind.
ChildEnd InChild(const std::function<void()>& child) {
  int marks[2];
  EXPECT_EQ(::pipe(marks), 0);
  const pid_t process = ::fork();
  if (process == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::close(marks[0]);
    markPipe = marks[1];
    child();
    ::_exit(0);
  }
  ::close(marks[1]);
  ChildEnd end;
  char byte;
  while (::read(marks[0], &byte, 1) == 1) end.marks.push_back(byte);
  ::close(marks[0]);
  ::waitpid(process, &end.status, 0);
  return end;
}

bool EndedBy(int status, int signalNumber) { return WIFSIGNALED(status) && WTERMSIG(status) == signalNumber; }

using testing::SignalReachesAHandler;

TEST(EndingSignalsTest, TheHookRunsAndThenTheSignalEndsTheProcess) {
  std::vector<int> signals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGABRT, SIGRTMIN};
  if (SignalReachesAHandler(SIGRTMAX)) signals.push_back(SIGRTMAX);
  for (const int signalNumber : signals) {
    SCOPED_TRACE(signalNumber);
    const ChildEnd end = InChild([&] {
      SetEndingHook(MarkHook);
      ::raise(signalNumber);
      Mark('X');
    });
    EXPECT_EQ(end.marks, "H");
    EXPECT_TRUE(EndedBy(end.status, signalNumber)) << end.status;
  }
}

// What was there before the hook stays: an ignored signal (SIGPIPE too, once writes to
// a closed pipe fail) is not caught, and a cleared hook leaves the default action.
TEST(EndingSignalsTest, IgnoredSignalsStayIgnoredAndClearingPutsBackTheFoundActions) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> after;
    int signalNumber;
    std::string marks;
    int endedBy;   // 0: exited normally
  };
  const Case cases[] = {
      {"ignored", [] { ::signal(SIGUSR2, SIG_IGN); }, [] {}, SIGUSR2, "X", 0},
      {"closed pipes", FailWritesToClosedPipes, [] {}, SIGPIPE, "X", 0},
      {"size limit", FailWritesBeyondTheSizeLimit, [] {}, SIGXFSZ, "X", 0},
      {"cleared", [] {}, ClearEndingHook, SIGTERM, "", SIGTERM},
      {"cleared, ignored", [] { ::signal(SIGUSR2, SIG_IGN); }, ClearEndingHook, SIGUSR2, "X", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildEnd end = InChild([&] {
      c.before();
      SetEndingHook(MarkHook);
      c.after();
      ::raise(c.signalNumber);
      Mark('X');
    });
    EXPECT_EQ(end.marks, c.marks);
    if (c.endedBy == 0) EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
    else EXPECT_TRUE(EndedBy(end.status, c.endedBy)) << end.status;
  }
}

// A signal that comes while held ends the process only once the last holder is gone;
// the program's own faults are never held.
TEST(EndingSignalsTest, AHeldSignalWaitsForTheLastHolder) {
  struct Case {
    int signalNumber;
    std::string marks;   // I: the inner holder gone, O: the outer one
  };
  const Case cases[] = {
      {SIGTERM, "IH"},
      {SIGINT, "IH"},
      {SIGRTMIN, "IH"},
      {SIGSEGV, "H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signalNumber);
    const ChildEnd end = InChild([&] {
      SetEndingHook(MarkHook);
      {
        const HeldEndingSignals outer;
        {
          const HeldEndingSignals inner;
          ::raise(c.signalNumber);
        }
        Mark('I');
      }
      Mark('O');
    });
    EXPECT_EQ(end.marks, c.marks);
    EXPECT_TRUE(EndedBy(end.status, c.signalNumber)) << end.status;
  }

  // Released, signals are no longer held.
  const ChildEnd end = InChild([] {
    SetEndingHook(MarkHook);
    { const HeldEndingSignals held; }
    ::raise(SIGTERM);
    Mark('X');
  });
  EXPECT_EQ(end.marks, "H");
  EXPECT_TRUE(EndedBy(end.status, SIGTERM)) << end.status;
}

}  // namespace
}  // namespace orbwrite
