// Whole runs in process that write over a file of other sets, or replace a set of
// another name with --add: the questions on a terminal, the warnings redirected, and
// the line after the write. On a file system in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/outcome.h"
#include "base/plain_text.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/forwarding_file_system.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

// The set those answers write, as a new file gets it.
constexpr char kWorkedSet[] =
    "TESTSAT 1\r\n"
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";
constexpr char kAlpha[] =
    "E SAT\r\n"
    "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990\r\n"
    "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340\r\n";

constexpr char kReplaceQuestion[] =
    " r replaces the file, a adds this set among them (as --add), any other key gives another name: ";
constexpr char kFileNamePrompt[] = "Enter FILENAME for 2-Line Elements:  ";

// The worked answers, each typed as a key press of its own, and Enter after the lines.
void TypeWorkedAnswers(EmulatedTerminal& terminal) {
  const std::string_view answers = kWorkedAnswers;
  for (std::size_t start = 0, end; (end = answers.find('\r', start)) != std::string_view::npos; start = end + 1) {
    terminal.Type(answers.substr(start, end + 1 - start));
  }
  terminal.Type("\r");
}

// The rows from the first that begins with `start` to the end.
std::vector<std::string> RowsFrom(const std::vector<std::string>& rows, std::string_view start) {
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    if (row->starts_with(start)) return {row, rows.end()};
  }
  return {};
}

// A file system on which another run changes a file just before this run takes the
// lock of the file it writes, once.
class ChangedBeforeTheLock final : public ForwardingFileSystem {
 public:
  ChangedBeforeTheLock(MemoryFileSystem& inner, std::function<void()> change)
      : ForwardingFileSystem(inner), change_(std::move(change)) {}
  int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) override {
    if (change_) std::exchange(change_, nullptr)();
    return ForwardingFileSystem::TryLock(folder, name, lock);
  }

 private:
  std::function<void()> change_;
};

// On a terminal, a file that holds other sets than this one's is not replaced without
// a question, nor a set of this number named otherwise with --add: "r" and "y" write,
// "a" adds the set among the file's as --add does, any other key gives the file-name
// prompt with the name in the editor (Esc erases it here, and new.tle is typed). The
// line after the write says what became of the file.
TEST(FileQuestionsRunTest, OnATerminalAFileOfOtherSetsOrASetOfAnotherNameIsAskedAbout) {
  const std::string two = std::string(kVanguard) + kAlpha;
  const std::string iss = std::string(kVanguard) + kIss;
  const std::string named = "sats.tle holds 25544 as ISS (ZARYA), not TESTSAT 1. y replaces it, any other key gives "
                            "another name: ";
  const struct {
    const char* what;
    std::string old;
    bool adds;
    bool namedByOption;
    std::vector<std::string> keys;   // after Enter at the lines
    std::string written;             // sats.tle after the run
    std::vector<std::string> end;    // the last rows, from the first question
  } cases[] = {
      {"r replaces the file", two, false, false, {"r"}, kWorkedSet,
       {"sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "r",
        "Written to sats.tle, replacing the file that was there."}},
      {"r with -o", two, false, true, {"r"}, kWorkedSet,
       {"sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "r",
        "Written to sats.tle, replacing the file that was there."}},
      {"a adds the set", two, false, false, {"a"}, two + kWorkedSet,
       {"sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "a",
        "Added 25544 TESTSAT 1 to sats.tle (3 sets)."}},
      {"one set of another number", kVanguard, false, false, {"a"}, kVanguard + std::string(kWorkedSet),
       {"sats.tle holds 1 element set. r replaces the file, a adds this set beside it (as --add), any other key gives "
        "another name: a",
        "Added 25544 TESTSAT 1 to sats.tle (2 sets)."}},
      {"another key", two, false, false, {"x", "\x1b", "new.tle\r"}, two,
       {"sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "x", kFileNamePrompt + std::string("new.tle"),
        "Written to new file new.tle."}},
      {"Enter, with -o", two, false, true, {"\r", "\x1b", "new.tle\r"}, two,
       {"sats.tle holds 2 element sets." + TrimRight(kReplaceQuestion), kFileNamePrompt + std::string("new.tle"),
        "Written to new file new.tle."}},
      {"y replaces the set of another name", iss, true, false, {"y"}, kVanguard + std::string(kWorkedSet),
       {named + "y", "Replaced 25544 ISS (ZARYA) in sats.tle with TESTSAT 1."}},
      {"another key than y", iss, true, true, {"n", "\x1b", "new.tle\r"}, iss,
       {named + "n", kFileNamePrompt + std::string("new.tle"), "Written to new file new.tle."}},
      {"a, then y", iss, false, false, {"a", "y"}, kVanguard + std::string(kWorkedSet),
       {"sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "a", named + "y",
        "Replaced 25544 ISS (ZARYA) in sats.tle with TESTSAT 1."}},
      {"the set of the same name, case ignored, replaced without a question",
       kVanguard + ("testsat 1" + std::string(kIss).substr(11)), true, false, {}, kVanguard + std::string(kWorkedSet),
       {"Replaced 25544 testsat 1 in sats.tle."}},
      {"the one set of this number replaced without a question", kIss, false, false, {}, kWorkedSet,
       {"Written to sats.tle, replacing the file that was there."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    files.PutFile("sats.tle", c.old);
    EmulatedTerminal terminal(200, 300);
    TypeWorkedAnswers(terminal);
    if (!c.namedByOption) terminal.Type("sats.tle\r");
    for (const std::string& keys : c.keys) terminal.Type(keys);
    RunOptions options;
    options.addsSet = c.adds;
    if (c.namedByOption) options.outputFile = "sats.tle";
    EXPECT_EQ(RunProgram(terminal, files.Working(), files, options), 0);
    EXPECT_EQ(files.ReadFile("sats.tle"), c.written);
    const std::vector<std::string> rows = terminal.Rows();
    EXPECT_EQ(std::vector<std::string>(rows.end() - static_cast<std::ptrdiff_t>(std::min(c.end.size(), rows.size())),
                                       rows.end()),
              c.end);
    EXPECT_EQ(files.Exists("new.tle"), c.end.back() == "Written to new file new.tle.");
    if (files.Exists("new.tle")) {
      EXPECT_EQ(files.ReadFile("new.tle"), kWorkedSet);
    }
    EXPECT_EQ(terminal.errorWritten, "");
    EXPECT_FALSE(terminal.rawMode);
  }
}

// Ctrl+C at a question about the file breaks the run as at a prompt: "*Break*" behind
// it, the file as it was.
TEST(FileQuestionsRunTest, CtrlCAtAQuestionBreaksTheRun) {
  MemoryFileSystem files;
  const std::string two = std::string(kVanguard) + kAlpha;
  files.PutFile("sats.tle", two);
  EmulatedTerminal terminal(200, 300);
  TypeWorkedAnswers(terminal);
  terminal.Type("sats.tle\r");
  terminal.Type("\x03");
  terminal.TypeAfterDiscard(" ");   // the key that returns to the system
  EXPECT_EQ(RunProgram(terminal, files.Working(), files), 0);
  EXPECT_EQ(files.ReadFile("sats.tle"), two);
  EXPECT_EQ(RowsFrom(terminal.Rows(), "sats.tle holds"),
            (std::vector<std::string>{"sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "*Break*",
                                      "Press any key to return to system"}));
  EXPECT_FALSE(terminal.rawMode);
}

// Redirected, nothing is asked: a file of other sets is replaced as before, with a
// warning of the sets it held, and --add names a set of another name that it replaces.
// The transcript is that of the same run into a new file. Under --strict each warning
// ends the run with status 3 before the file is touched.
TEST(FileQuestionsRunTest, RedirectedTheWarningsNameWhatTheWriteReplaces) {
  const struct {
    std::string old;
    bool adds;
    std::string written;
    const char* warning;
  } cases[] = {
      {std::string(kVanguard) + kAlpha, false, kWorkedSet,
       "orbwrite: sats.tle holds 2 element sets; the file is replaced by this one alone (--add keeps them)\n"},
      {kVanguard, false, kWorkedSet,
       "orbwrite: sats.tle holds 1 element set; the file is replaced by this one alone (--add keeps it)\n"},
      {std::string(kVanguard) + kIss, true, std::string(kVanguard) + kWorkedSet,
       "orbwrite: sats.tle: the set of 25544 replaced is ISS (ZARYA), not TESTSAT 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    MemoryFileSystem files;
    ScriptedPlatform intoNewFile(std::string(kWorkedAnswers) + "sats.tle\r");
    RunOptions options;
    options.addsSet = c.adds;
    EXPECT_EQ(RunProgram(intoNewFile, files.Working(), files, options), 0);
    EXPECT_EQ(intoNewFile.errorOutput, "");

    for (const bool strict : {false, true}) {
      files.PutFile("sats.tle", c.old);
      ScriptedPlatform platform(std::string(kWorkedAnswers) + "sats.tle\r");
      options.strict = strict;
      EXPECT_EQ(RunProgram(platform, files.Working(), files, options), strict ? kExitStrict : kExitNormal);
      EXPECT_EQ(platform.errorOutput, c.warning);
      EXPECT_EQ(files.ReadFile("sats.tle"), strict ? c.old : c.written) << strict;
      EXPECT_EQ(platform.output, intoNewFile.output) << strict;
      EXPECT_EQ(platform.rawModeSwitches, 0);
    }
  }
}

// What was answered on a terminal is held against the file once its lock is taken: a
// file that another run has changed meanwhile in what an answer concerned is not
// written, and the question comes again from what it holds now.
TEST(FileQuestionsRunTest, AFileChangedSinceTheAnswersIsAskedAboutAgain) {
  const struct {
    const char* what;
    std::string old;
    std::string changed;   // by the other run
    bool adds;
    std::vector<std::string> keys;
    std::string written;
    std::vector<std::string> end;
  } cases[] = {
      {"a set added meanwhile", kVanguard, std::string(kVanguard) + kAlpha, false, {"a", "a"},
       std::string(kVanguard) + kAlpha + kWorkedSet,
       {"sats.tle holds 1 element set. r replaces the file, a adds this set beside it (as --add), any other key gives "
        "another name: a",
        "sats.tle has changed since it was read", "sats.tle holds 2 element sets." + std::string(kReplaceQuestion) + "a",
        "Added 25544 TESTSAT 1 to sats.tle (3 sets)."}},
      {"the set of this number renamed meanwhile", std::string(kVanguard) + kWorkedSet, std::string(kVanguard) + kIss,
       true, {"y"}, std::string(kVanguard) + kWorkedSet,
       {"sats.tle has changed since it was read",
        "sats.tle holds 25544 as ISS (ZARYA), not TESTSAT 1. y replaces it, any other key gives another name: y",
        "Replaced 25544 ISS (ZARYA) in sats.tle with TESTSAT 1."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem memory;
    memory.PutFile("sats.tle", c.old);
    ChangedBeforeTheLock files(memory, [&] { memory.PutFile("sats.tle", c.changed); });
    EmulatedTerminal terminal(200, 300);
    TypeWorkedAnswers(terminal);
    for (const std::string& keys : c.keys) terminal.Type(keys);
    EXPECT_EQ(RunProgram(terminal, memory.Working(), files, {std::nullopt, std::nullopt, c.adds, "sats.tle"}), 0);
    EXPECT_EQ(memory.ReadFile("sats.tle"), c.written);
    const std::vector<std::string> rows = terminal.Rows();
    EXPECT_EQ(std::vector<std::string>(rows.end() - static_cast<std::ptrdiff_t>(std::min(c.end.size(), rows.size())),
                                       rows.end()),
              c.end);
  }
}

}  // namespace
}  // namespace orbwrite
