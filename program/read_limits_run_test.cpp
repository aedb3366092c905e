// Whole runs in process on files of sets that are too long to be read, and on files
// that start with a byte-order mark, on a file system in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_system.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

const std::string kKeepAll(15, '\r');
constexpr char kTooLong[] = "orbwrite: long.tle: more than 64 MiB, the most a file of sets may hold\n";

class ReadLimitsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.PutFile("in.tle", kVanguard);
    // A sound file of sets, but a byte longer than the most that is read.
    long_ = kVanguard;
    long_.resize(static_cast<std::size_t>(kMostBytesRead) + 1, '\n');
    files_.PutFile("long.tle", long_);
  }

  int Run(Platform& platform, const RunOptions& options) { return RunProgram(platform, folder_, files_, options); }

  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
  std::string long_;
};

// Refused before the dialogue: as the file of --from, and as the file of --add that -o
// names.
TEST_F(ReadLimitsRunTest, AFileLongerThanTheMostIsRefusedBeforeTheDialogue) {
  const RunOptions cases[] = {
      {"long.tle", "", false, "out.tle"},
      {"in.tle", "", true, "long.tle"},
  };
  for (const RunOptions& options : cases) {
    ScriptedPlatform platform(kKeepAll);
    EXPECT_EQ(Run(platform, options), 255);
    EXPECT_EQ(platform.errorOutput, kTooLong);
    EXPECT_EQ(platform.output, "");
    EXPECT_EQ(platform.inputPosition, 0u);
  }
  EXPECT_FALSE(files_.Exists("out.tle"));
  EXPECT_EQ(files_.ReadFile("long.tle"), long_);
}

// Named at the prompt, the file is refused by the write and left as it is: redirected
// the run ends, on a terminal the name is asked again.
TEST_F(ReadLimitsRunTest, AFileLongerThanTheMostNamedForAddIsLeftAsItIs) {
  ScriptedPlatform redirected(kKeepAll + "long.tle\r");
  EXPECT_EQ(Run(redirected, {"in.tle", "", true, std::nullopt}), 255);
  EXPECT_EQ(redirected.errorOutput, kTooLong);
  EXPECT_TRUE(redirected.output.ends_with("\r\nPath/File access error in module ORBWRITE at address 000A:0010\r\n"))
      << redirected.output;

  EmulatedTerminal terminal(80, 60);
  for (int answer = 0; answer < 15; ++answer) terminal.Type("\r");
  terminal.Type("\r");   // the lines: Enter writes them
  for (const char* name : {"long.tle\r", "out.tle\r"}) {
    terminal.Type("\x1b");   // Esc: the name in the editor is erased
    terminal.Type(name);
  }
  EXPECT_EQ(Run(terminal, {"in.tle", "", true, std::nullopt}), 0);
  const std::vector<std::string> rows = terminal.Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()),
            (std::vector<std::string>{"Enter FILENAME for 2-Line Elements:  long.tle",
                                      "long.tle: more than 64 MiB, the most a file of sets may hold",
                                      "Enter FILENAME for 2-Line Elements:  out.tle", "Written to new file out.tle."}));
  EXPECT_EQ(files_.ReadFile("long.tle"), long_);
  EXPECT_EQ(files_.ReadFile("out.tle"), kVanguard);
}

// A set behind a byte-order mark is found by its name and replaced in place, the mark
// kept.
TEST_F(ReadLimitsRunTest, AnUpdateBehindAByteOrderMarkKeepsIt) {
  const std::string other =
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
      "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n";
  files_.PutFile("bom.tle", std::string("\xEF\xBB\xBF") + kVanguard + other);
  ScriptedPlatform platform("\r\r\r24001.50000000" + kKeepAll.substr(3));
  EXPECT_EQ(Run(platform, {"bom.tle", "vanguard 1", true, "bom.tle"}), 0) << platform.errorOutput;
  EXPECT_EQ(platform.errorOutput, "");
  EXPECT_EQ(files_.ReadFile("bom.tle"),
            "\xEF\xBB\xBF"
            "VANGUARD 1\r\n"
            "1 00005U 58002B   24001.50000000  .00000023  00000-0  28098-3 0    00\r\n"
            "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n" +
                other);
}

}  // namespace
}  // namespace orbwrite
