// ReadAnswer on a real pseudo-terminal: raw mode, the keys as a terminal sends them,
// the break, and the terminal's modes put back at every end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "base/fatal_error.h"
#include "testing/emulated_terminal.h"
#include "testing/forwarding_platform.h"
#include "testing/pty_session.h"

namespace orbwrite {
namespace {

constexpr char kPrompt[] = "Enter Satellite Name (15 chars max):      ";
constexpr int kAnswered = 0, kBroken = 3, kFatal = 4, kLost = 5;

// Runs ReadAnswer in a child on a pseudo-terminal; the answer comes back through a
// pipe. Each burst is sent on its own; after a lone Esc the test waits for the child
// to redraw before sending more, so that the Esc is not taken for a sequence's start.
struct AnswerRun {
  int status = -1;
  std::string answer;
  std::string output;
  bool modesRestored = false;
};

AnswerRun RunReadAnswer(const std::vector<std::string>& bursts, int columns = 80,
                        const std::function<void(PtySession&)>& midway = nullptr) {
  int report[2];
  if (::pipe(report) != 0) std::abort();
  PtySession session(
      [&] {
        ::close(report[0]);
        TerminalPlatform platform;
        Console console(platform);
        try {
          const std::string answer = ReadAnswer(console, kPrompt);
          if (::write(report[1], answer.data(), answer.size()) < 0) return 121;
          return kAnswered;
        } catch (const BreakRequested&) {
          return kBroken;
        } catch (const FatalError&) {
          return kFatal;
        } catch (const OutputLost&) {
          return kLost;
        }
      },
      columns);
  ::close(report[1]);
  AnswerRun run;
  const termios before = session.initialModes;
  EXPECT_TRUE(session.WaitForText(kPrompt)) << session.output;
  for (const std::string& burst : bursts) {
    if (burst.empty() && midway) {
      midway(session);
      continue;
    }
    const std::size_t shown = session.output.size();
    session.Send(burst);
    // The erased answer is redrawn with ESC [ J once the Esc has been taken alone.
    if (burst == "\x1b") {
      EXPECT_TRUE(session.WaitForText("\x1b[J", shown));
    }
  }
  const int status = session.WaitForExit();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(report[0], buffer, sizeof buffer)) > 0) run.answer.append(buffer, static_cast<std::size_t>(got));
  ::close(report[0]);
  run.output = session.output;
  run.modesRestored = SameModes(session.Modes(), before);
  return run;
}

constexpr char kLeft[] = "\x1b[D";
constexpr char kHome[] = "\x1b[H";
constexpr char kEnd[] = "\x1bOF";

TEST(TerminalPtyTest, TypedAndEditedKeysGiveTheAnswer) {
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    std::string answer;
  };
  const Case cases[] = {
      {"plain", {"hello\r"}, "hello"},
      {"arrows and Home/End", {"abc", kLeft, kLeft, "X", kEnd, "Y", kHome, "<", "\r"}, "<aXbcY"},
      {"Ctrl+B/F/A/E", {"abc", "\x02\x02", "X", "\x05", "Y", "\x01", "<", "\x06", "-\r"}, "<a-XbcY"},
      {"VT Home/End and Delete", {"abc", "\x1b[1~", "\x1b[3~", "\x1b[4~", "!\r"}, "bc!"},
      {"Backspace 127 and 8", {"abcd", "\x7f", "\x08", "\r"}, "ab"},
      {"Insert toggles overwrite", {"abcd", kHome, "\x1b[2~", "XY", "\x1b[2~", "Z\r"}, "XYZcd"},
      {"Ctrl+U and Ctrl+K", {"abcdef", kLeft, kLeft, "\x0b", kLeft, "\x15", "\r"}, "d"},
      {"Esc alone erases", {"abc", "\x1b", "new\r"}, "new"},
      {"Tab", {"ab\tc\r"}, "ab      c"},
      {"bytes 128-255 as typed", {"\xe9\xff\x80\x9b\r"}, "\xe9\xff\x80\x9b"},
      {"Ctrl+S, Ctrl+Q, Ctrl+Z and Ctrl+\\ are no signals", {"a\x13\x11\x1a\x1c" "b\r"}, "ab"},
      {"LF ends it too", {"ab\n"}, "ab"},
  };
  for (const Case& c : cases) {
    const AnswerRun run = RunReadAnswer(c.bursts);
    EXPECT_EQ(run.status, kAnswered) << c.name;
    EXPECT_EQ(run.answer, c.answer) << c.name;
    EXPECT_TRUE(run.modesRestored) << c.name;
  }
}

TEST(TerminalPtyTest, LongAnswerRunsOverFourRowsWithTheBellAt256) {
  std::string typed;
  for (int i = 0; i < 300; ++i) typed += static_cast<char>('A' + i % 26);
  // A terminal that gives no width is taken as 80 columns wide.
  for (const int columns : {80, 0}) {
    const AnswerRun run = RunReadAnswer({typed, "\r"}, columns);
    EXPECT_EQ(run.status, kAnswered);
    EXPECT_EQ(run.answer, typed.substr(0, 255));
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), 45);

    EmulatedTerminal screen(80);
    screen.Write(run.output);
    const std::string shown = kPrompt + typed.substr(0, 255);
    EXPECT_EQ(screen.Rows(), (std::vector<std::string>{shown.substr(0, 80), shown.substr(80, 80),
                                                       shown.substr(160, 80), shown.substr(240)}))
        << columns << " columns";
    EXPECT_EQ(screen.cursor(), (EmulatedTerminal::Cursor{4, 0}));
    EXPECT_EQ(screen.unknownSequences, "");
  }
}

TEST(TerminalPtyTest, EditingInTheMiddleOfALongAnswerRedrawsTheRows) {
  const std::string typed(150, 'a');
  std::string moveBack;
  for (int i = 0; i < 100; ++i) moveBack += kLeft;
  const AnswerRun run = RunReadAnswer({typed, moveBack, "XYZ", "\x7f", kEnd, "!\r"});
  const std::string answer = std::string(50, 'a') + "XY" + std::string(100, 'a') + "!";
  EXPECT_EQ(run.answer, answer);

  EmulatedTerminal screen(80);
  screen.Write(run.output);
  const std::string shown = kPrompt + answer;
  EXPECT_EQ(screen.Rows(), (std::vector<std::string>{shown.substr(0, 80), shown.substr(80, 80),
                                                     shown.substr(160)}));
  EXPECT_EQ(screen.unknownSequences, "");
}

TEST(TerminalPtyTest, ResizedWindowIsFollowedWhileEditing) {
  const std::string typed(100, 'b');
  EmulatedTerminal screen(80);
  const AnswerRun run = RunReadAnswer({typed, "", "Z\r"}, 80, [&](PtySession& session) {
    // Every key echoed, then the window narrowed to 50 columns and the redraw awaited.
    auto echoedFrom = [&](std::size_t from) {
      return std::count(session.output.begin() + static_cast<std::ptrdiff_t>(from),
                        session.output.end(), 'b') >= 100;
    };
    ASSERT_TRUE(session.WaitUntil([&] { return echoedFrom(0); })) << session.output;
    screen.Write(session.output);
    screen.ResizeScreen(50);
    const std::size_t before = session.output.size();
    session.Resize(50);
    ASSERT_TRUE(session.WaitForText("\x1b[J", before));
    ASSERT_TRUE(session.WaitUntil([&] { return echoedFrom(before); }));
    session.output.erase(0, before);
  });
  EXPECT_EQ(run.answer, typed + "Z");
  screen.Write(run.output);
  const std::string shown = kPrompt + typed + "Z";
  EXPECT_EQ(screen.Rows(), (std::vector<std::string>{shown.substr(0, 50), shown.substr(50, 50),
                                                     shown.substr(100)}));
  EXPECT_EQ(screen.unknownSequences, "");
}

TEST(TerminalPtyTest, StoppedAndContinuedWhileEditingTheAnswerGoesOn) {
  std::size_t continuedAt = 0;
  bool cookedWhileStopped = false;
  const AnswerRun run = RunReadAnswer({"abc", "", kLeft, "X\r"}, 80, [&](PtySession& session) {
    ASSERT_TRUE(session.WaitForText(std::string(kPrompt) + "abc")) << session.output;
    ASSERT_TRUE(session.WaitForRawMode());
    ::kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.WaitForStop());
    cookedWhileStopped = SameModes(session.Modes(), session.initialModes);
    continuedAt = session.output.size();
    ::kill(session.pid(), SIGCONT);
    // Raw again, and the prompt and answer drawn anew, before more is typed.
    ASSERT_TRUE(session.WaitForText(std::string(kPrompt) + "abc", continuedAt)) << session.output;
    ASSERT_TRUE(session.WaitForRawMode());
  });
  EXPECT_TRUE(cookedWhileStopped);
  EXPECT_EQ(run.status, kAnswered);
  EXPECT_EQ(run.answer, "abXc");
  EXPECT_TRUE(run.modesRestored);
  EmulatedTerminal screen(80);
  screen.Write(run.output);
  EXPECT_EQ(screen.Rows(), (std::vector<std::string>{std::string(kPrompt) + "abXc"}));
  EXPECT_EQ(screen.unknownSequences, "");
}

TEST(TerminalPtyTest, CtrlCWhileEditingShowsBreakAtTheAnswersEnd) {
  const AnswerRun run = RunReadAnswer({"abc", kLeft, kLeft, "\x03"});
  EXPECT_EQ(run.status, kBroken);
  EmulatedTerminal screen(80);
  screen.Write(run.output);
  EXPECT_EQ(screen.Rows(), (std::vector<std::string>{std::string(kPrompt) + "abc*Break*"}));
  EXPECT_TRUE(run.modesRestored);
}

// The real terminal, with a byte written to `report` whenever a key is awaited, so
// that the test types only once the pause is over and the type-ahead dropped.
class ReportsKeyWait final : public ForwardingPlatform {
 public:
  ReportsKeyWait(Platform& terminal, int report) : ForwardingPlatform(terminal), report_(report) {}
  int ReadByte() override {
    if (::write(report_, "w", 1) != 1) std::abort();
    return ForwardingPlatform::ReadByte();
  }

 private:
  int report_;
};

TEST(TerminalPtyTest, KeyPressStepLeavesNothingForTheShell) {
  // Whatever the key sends, the rest of its sequence and what is typed behind it
  // are neither read by the shell afterwards nor echoed.
  for (const std::string keys : {"\x1b[15~" "echo typed-ahead\r", "\x03", "q"}) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    PtySession session([&] {
      ::close(report[0]);
      TerminalPlatform platform;
      ReportsKeyWait reporting(platform, report[1]);
      Console console(reporting);
      AwaitKeyToReturn(console);
      return 0;
    });
    ::close(report[1]);
    const termios before = session.initialModes;
    pollfd waiting{report[0], POLLIN, 0};
    ASSERT_TRUE(session.WaitUntil([&] { return ::poll(&waiting, 1, 0) == 1; })) << session.output;
    session.Send(keys);
    const int status = session.WaitForExit();
    ::close(report[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(session.TakePendingInput(), "") << ::testing::PrintToString(keys);
    const std::size_t message = session.output.rfind("Press any key to return to system");
    ASSERT_NE(message, std::string::npos) << session.output;
    const std::string after = session.output.substr(message + 33);
    EXPECT_TRUE(after == "\r\n" || after == "\r\r\n") << ::testing::PrintToString(after);
    EXPECT_TRUE(SameModes(session.Modes(), before));
  }
}

TEST(TerminalPtyTest, WarningsGoToStandardErrorAndALostOneEndsNothing) {
  // Standard error on the terminal: control bytes as "?", the LF made CR LF by it.
  PtySession onTerminal([] {
    TerminalPlatform platform;
    Console console(platform);
    ShowWarning(console, "a\x1b" "b");
    return platform.ErrorIsTerminal() ? 0 : 1;
  });
  EXPECT_EQ(onTerminal.WaitForExit(), 0);
  EXPECT_EQ(onTerminal.output, "orbwrite: a?b\r\n");

  // Redirected to a pipe: every byte as it is. A pipe without a reader loses the
  // warning, and the run goes on.
  for (const bool readerGone : {false, true}) {
    int error[2];
    ASSERT_EQ(::pipe(error), 0);
    if (readerGone) ::close(error[0]);
    PtySession redirected([&] {
      if (!readerGone) ::close(error[0]);
      if (::dup2(error[1], STDERR_FILENO) < 0) return 1;
      ::close(error[1]);
      TerminalPlatform platform;
      Console console(platform);
      ShowWarning(console, "a\x1b" "b");
      ShowText(console, "after");
      return platform.ErrorIsTerminal() ? 1 : 0;
    });
    ::close(error[1]);
    EXPECT_EQ(redirected.WaitForExit(), 0) << readerGone;
    EXPECT_EQ(redirected.output, "after") << readerGone;
    if (readerGone) continue;
    std::string warning;
    char buffer[64];
    ssize_t got;
    while ((got = ::read(error[0], buffer, sizeof buffer)) > 0) warning.append(buffer, static_cast<std::size_t>(got));
    ::close(error[0]);
    EXPECT_EQ(warning, "orbwrite: a\x1b" "b\n");
  }
}

// The standard error is the output's file when both are one terminal or one file,
// however each was opened; a pipe, or the terminal beside a file, is another. The
// child gives the number of the first case that came out wrong, 0 when none did.
TEST(TerminalPtyTest, TheStandardErrorIsTheOutputWhenBothAreOneFile) {
  PtySession session([] {
    const int terminal = ::dup(STDOUT_FILENO);
    int pipeEnds[2];
    if (terminal < 0 || ::pipe(pipeEnds) != 0) return 100;
    const struct {
      int output, error;
      bool same;
    } cases[] = {
        {terminal, terminal, true},
        {terminal, pipeEnds[1], false},
        {::open("/dev/null", O_WRONLY), ::open("/dev/null", O_WRONLY), true},
        {::open("/dev/null", O_WRONLY), terminal, false},
    };
    for (int i = 0; i < 4; ++i) {
      ::dup2(cases[i].output, STDOUT_FILENO);
      ::dup2(cases[i].error, STDERR_FILENO);
      TerminalPlatform platform;
      if (platform.ErrorIsSameAsOutput() != cases[i].same) return i + 1;
    }
    return 0;
  });
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace orbwrite
