// Whole runs in process that find the file they add to locked by another run, on a
// file system in memory.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/failing_file_system.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::FailingFileSystem;
using testing::MemoryFileSystem;

constexpr char kWaiting[] = "orbwrite: waiting for sets.tle: another run has it locked\n";

// The lock is another run's for about 1.5 s (15 tries): a redirected run says so once
// and then writes its new epoch; on a terminal, Ctrl+C after that line breaks the run as at a
// prompt, with the file untouched and the keyboard out of raw mode.
TEST(LockWaitRunTest, AWaitOfMoreThanASecondIsShownAndCtrlCBreaksIt) {
  for (const bool terminalKeyboard : {false, true}) {
    SCOPED_TRACE(terminalKeyboard ? "terminal" : "redirected");
    MemoryFileSystem memory;
    memory.PutFile("sets.tle", kVanguard);
    FailingFileSystem files(memory);
    files.locksHeldElsewhere = 15;
    const RunOptions options{"sets.tle", std::nullopt, true, std::string("sets.tle")};
    if (!terminalKeyboard) {
      ScriptedPlatform platform("\r\r\r24001.50000000" + std::string(12, '\r'));
      EXPECT_EQ(RunProgram(platform, memory.Working(), files, options), 0);
      EXPECT_EQ(platform.errorOutput, kWaiting);
      EXPECT_EQ(memory.ReadFile("sets.tle"),
                "VANGUARD 1\r\n"
                "1 00005U 58002B   24001.50000000  .00000023  00000-0  28098-3 0    00\r\n"
                "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n");
      continue;
    }
    EmulatedTerminal terminal(80, 60);
    for (int answer = 0; answer < 15; ++answer) terminal.Type("\r");
    terminal.Type("\r\x03");   // Enter after the lines, then Ctrl+C while the lock is awaited
    terminal.TypeAfterDiscard(" ");
    memory.PutFile("sets.tle", std::string(kVanguard) + "\r\n");
    EXPECT_EQ(RunProgram(terminal, memory.Working(), files, options), 0);
    EXPECT_EQ(terminal.errorWritten, kWaiting);
    EXPECT_NE(terminal.written.find("*Break*"), std::string::npos) << terminal.written;
    EXPECT_NE(terminal.written.find("Press any key to return to system"), std::string::npos);
    EXPECT_FALSE(terminal.rawMode);
    EXPECT_EQ(memory.ReadFile("sets.tle"), std::string(kVanguard) + "\r\n");
  }
}

// Another program has the file in use: held for about 1.5 s (15 tries of the rename)
// within the wait, a redirected run says so once, as another program's, and then
// replaces the file; held past the wait, it is written in place. Held so that neither the rename nor the
// writing in place gets in, the run names the reason beside the message and leaves
// the file whole.
TEST(LockWaitRunTest, AFileInUseByAnotherProgramIsWaitedForAndNamed) {
  const std::string answers = "\r\r\r24001.50000000" + std::string(12, '\r');
  const std::string updated =
      "VANGUARD 1\r\n"
      "1 00005U 58002B   24001.50000000  .00000023  00000-0  28098-3 0    00\r\n"
      "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n";
  const struct {
    std::map<testing::Call, int> inUseAt;
    int waitMs;   // the file system's in-use wait
    int exitStatus;
    const char* errorOutput;
    bool written;
  } cases[] = {
      {{{testing::Call::kRename, 15}}, 5000, 0, "orbwrite: waiting for sets.tle: another program has it locked\n", true},
      {{{testing::Call::kRename, 1000}}, 1200, 0, "orbwrite: waiting for sets.tle: another program has it locked\n", true},
      {{{testing::Call::kRename, 1000}, {testing::Call::kOpenInPlace, 1000}},
       1200,
       kExitFatal,
       "orbwrite: waiting for sets.tle: another program has it locked\n"
       "orbwrite: sets.tle: in use by another program\n",
       false},
  };
  for (const auto& c : cases) {
    MemoryFileSystem memory;
    memory.PutFile("sets.tle", kVanguard);
    FailingFileSystem files(memory);
    files.inUseAt = c.inUseAt;
    files.inUseWait = std::chrono::milliseconds(c.waitMs);
    const RunOptions options{"sets.tle", std::nullopt, true, std::string("sets.tle")};
    ScriptedPlatform platform(answers);
    EXPECT_EQ(RunProgram(platform, memory.Working(), files, options), c.exitStatus);
    EXPECT_EQ(platform.errorOutput, c.errorOutput);
    EXPECT_EQ(memory.ReadFile("sets.tle"), c.written ? updated : std::string(kVanguard));
    EXPECT_EQ(memory.Names(), std::vector<std::string>{"sets.tle"});
  }
}

}  // namespace
}  // namespace orbwrite
