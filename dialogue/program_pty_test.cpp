// The program on a real pseudo-terminal: the break and the key-press step, a normal
// end, and the terminal's modes put back at every end, signals included.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "testing/pty_session.h"

namespace orbwrite {
namespace {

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
