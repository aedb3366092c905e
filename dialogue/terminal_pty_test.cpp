// The console and the program on a real pseudo-terminal: raw mode, the keys as a
// terminal sends them, the break and the key-press step, and the terminal's modes
// put back at every end. Timeouts here only keep a broken run from hanging the tests.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "conversions/fatal_error.h"
#include "dialogue/console.h"
#include "dialogue/emulated_terminal.h"
#include "dialogue/terminal_platform.h"

namespace orbwrite {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// The modes a login terminal typically has: canonical input with echo and signal
// keys, CR to LF on input, LF to CR LF on output.
termios CookedModes() {
  termios modes{};
  modes.c_iflag = ICRNL | IXON | BRKINT | IUTF8;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD | B38400;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  modes.c_cc[VINTR] = 3;
  modes.c_cc[VQUIT] = 28;
  modes.c_cc[VERASE] = 127;
  modes.c_cc[VKILL] = 21;
  modes.c_cc[VEOF] = 4;
  modes.c_cc[VSTART] = 17;
  modes.c_cc[VSTOP] = 19;
  modes.c_cc[VSUSP] = 26;
  modes.c_cc[VMIN] = 1;
  cfsetispeed(&modes, B38400);
  cfsetospeed(&modes, B38400);
  return modes;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// A child process on the far side of a new pseudo-terminal, its controlling terminal
// on standard input, output and error. The test holds the master side and keeps a
// descriptor of the terminal itself to read its modes.
class PtySession {
 public:
  PtySession(const std::function<int()>& child, int columns = 80) {
    const termios modes = CookedModes();
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    if (::openpty(&master_, &terminal_, nullptr, &modes, &size) != 0) std::abort();
    ::tcgetattr(terminal_, &initialModes);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master_);
      if (::login_tty(terminal_) != 0) ::_exit(120);
      ::_exit(child());
    }
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtySession() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    ::close(terminal_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(master_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
      } else {
        Collect(10);  // the terminal's input is full until the child reads
      }
    }
  }

  // Waits until `ready` holds; false when the patience runs out or the child ends.
  bool WaitUntil(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > deadline || HasExited()) return ready();
      Collect(20);
    }
    return true;
  }
  bool WaitForText(std::string_view text, std::size_t from = 0) {
    return WaitUntil([&] { return output.find(text, from) != std::string::npos; });
  }
  bool WaitForRawMode() {
    return WaitUntil([&] { return (Modes().c_lflag & ICANON) == 0; });
  }

  // The child's wait status, or -1 when it did not end in time (it is killed then).
  int WaitForExit() {
    if (!WaitUntil([&] { return HasExited(); })) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      exited_ = true;
      return -1;
    }
    Collect(0);
    return status_;
  }

  termios Modes() const {
    termios modes{};
    ::tcgetattr(terminal_, &modes);
    return modes;
  }
  void Resize(int columns) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  pid_t pid() const { return pid_; }

  std::string output;  // everything the child wrote to the terminal
  termios initialModes{};  // as the terminal was before the child started

 private:
  void Collect(int milliseconds) {
    pollfd source{master_, POLLIN, 0};
    if (::poll(&source, 1, milliseconds) <= 0) return;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(master_, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  }
  bool HasExited() {
    if (!exited_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }

  int master_ = -1, terminal_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// ---- ReadAnswer on a real TerminalPlatform ----------------------------------------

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
constexpr char kRight[] = "\x1b[C";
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

TEST(TerminalPtyTest, CtrlCWhileEditingShowsBreakAtTheAnswersEnd) {
  const AnswerRun run = RunReadAnswer({"abc", kLeft, kLeft, "\x03"});
  EXPECT_EQ(run.status, kBroken);
  EmulatedTerminal screen(80);
  screen.Write(run.output);
  EXPECT_EQ(screen.Rows(), (std::vector<std::string>{std::string(kPrompt) + "abc*Break*"}));
  EXPECT_TRUE(run.modesRestored);
}

// ---- The program itself --------------------------------------------------------------

// An empty folder for one run of the program, removed again at the end (it must
// still be empty then: no run here writes a file).
struct TemporaryFolder {
  TemporaryFolder() {
    char name[] = "/tmp/orbwrite-pty-XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    path = name;
  }
  ~TemporaryFolder() { EXPECT_EQ(::rmdir(path.c_str()), 0) << "a file was left in " << path; }
  std::string path;
};

// The program started on a new pseudo-terminal in a folder of its own.
class ProgramSession : private TemporaryFolder, public PtySession {
 public:
  ProgramSession() : PtySession([this] { return StartProgram(); }) {}

 private:
  int StartProgram() {
    if (::chdir(path.c_str()) != 0) return 122;
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::execl(ORBWRITE_BINARY, ORBWRITE_BINARY, static_cast<char*>(nullptr));
    return 123;
  }
};

// Waits for the next prompt after `from` ("Enter ..." ending in two blanks) and gives
// the position behind it.
std::size_t WaitForPrompt(PtySession& session, std::size_t from) {
  std::size_t end = std::string::npos;
  session.WaitUntil([&] {
    const std::size_t enter = session.output.find("Enter ", from);
    if (enter == std::string::npos) return false;
    end = session.output.find(":  ", enter);
    return end != std::string::npos;
  });
  return end == std::string::npos ? end : end + 3;
}

TEST(TerminalPtyTest, ProgramBreakAwaitsAKeyThenEndsWithStatusZero) {
  ProgramSession session;
  const termios before = session.initialModes;
  ASSERT_NE(WaitForPrompt(session, 0), std::string::npos) << session.output;
  session.Send("ab\x03");
  ASSERT_TRUE(session.WaitForText("ab*Break*")) << session.output;
  ASSERT_TRUE(session.WaitForText("\r\nPress any key to return to system")) << session.output;
  // The key is pressed once the type-ahead has been discarded and raw mode is on.
  ASSERT_TRUE(session.WaitForRawMode());
  session.Send("q");
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Nothing after the message but its line end (CR LF, through the terminal's own
  // LF to CR LF once raw mode is left).
  const std::size_t message = session.output.rfind("Press any key to return to system");
  const std::string after = session.output.substr(message + 33);
  EXPECT_TRUE(after == "\r\n" || after == "\r\r\n") << session.output;
  EXPECT_TRUE(SameModes(session.Modes(), before));
}

TEST(TerminalPtyTest, ProgramAnsweredWithEnterEndsNormallyWithoutTheKeyPressStep) {
  ProgramSession session;
  const termios before = session.initialModes;
  std::size_t position = 0;
  int prompts = 0;
  // An empty answer to every prompt, the file name last: a normal end, no file.
  while ((position = WaitForPrompt(session, position)) != std::string::npos && prompts < 40) {
    ++prompts;
    session.Send("\r");
  }
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GE(prompts, 1);
  EXPECT_NE(session.output.find("Enter FILENAME for 2-Line Elements:  \r\n"), std::string::npos);
  EXPECT_EQ(session.output.find("Press any key"), std::string::npos);
  EXPECT_EQ(session.output.find("\x1b[H\x1b[2J"), 0u) << "the screen is cleared first";
  EXPECT_TRUE(SameModes(session.Modes(), before));
}

TEST(TerminalPtyTest, EndingSignalsWhileEditingRestoreTheTerminal) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    ProgramSession session;
    const termios before = session.initialModes;
    ASSERT_NE(WaitForPrompt(session, 0), std::string::npos) << session.output;
    session.Send("abc");
    ASSERT_TRUE(session.WaitForText("abc"));
    ASSERT_FALSE(SameModes(session.Modes(), before)) << "raw mode while editing";
    ::kill(session.pid(), signalNumber);
    const int status = session.WaitForExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signalNumber) << " " << status;
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_TRUE(SameModes(session.Modes(), before)) << strsignal(signalNumber);
  }
}

}  // namespace
}  // namespace orbwrite
