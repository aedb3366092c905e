// Whole runs in process, through the scripted platform: the seam that tests and
// fuzzers drive, on a file system in memory.

#include "program/run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/outcome.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

class RunProgramTest : public ::testing::Test {
 protected:
  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
};

TEST_F(RunProgramTest, WritesTheTypedElementSetIntoTheGivenFolder) {
  ScriptedPlatform platform(std::string(kWorkedAnswers) + "set.tle\r");
  EXPECT_EQ(RunProgram(platform, folder_, files_), 0);
  EXPECT_TRUE(platform.output.ends_with("Enter FILENAME for 2-Line Elements:  set.tle\r\n"));
  EXPECT_EQ(files_.ReadFile("set.tle"),
            "TESTSAT 1\r\n"
            "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
            "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n");
  EXPECT_EQ(platform.rawModeSwitches, 0);
}

TEST_F(RunProgramTest, AFatalConversionStopsRightAfterItsAnswer) {
  ScriptedPlatform platform("SAT\r1E400\rnever read\r");
  EXPECT_EQ(RunProgram(platform, folder_, files_), 255);
  EXPECT_TRUE(platform.output.ends_with(
      "Enter NORAD Number (NNNNN):               1E400\r\n"
      "\r\n"
      "Overflow in module ORBWRITE at address 0003:0002\r\n"))
      << platform.output;
}

// The answers of the worked example with one of them replaced (`answer` counts from 1).
std::string WorkedAnswersWith(std::size_t answer, const std::string& replacement) {
  std::string answers = kWorkedAnswers;
  std::size_t start = 0;
  for (std::size_t i = 1; i < answer; ++i) start = answers.find('\r', start) + 1;
  answers.replace(start, answers.find('\r', start) - start, replacement);
  return answers;
}

// The fatal report is on the standard output; a standard error that is another file
// gets one line more, naming the field or the file and the failure, so that a run
// whose output nobody reads still shows why it ended. A standard error that is the
// standard output gets no second copy.
TEST_F(RunProgramTest, AFatalErrorIsNamedOnTheStandardErrorWhenThatIsAnotherFile) {
  const struct {
    const char* what;
    std::string input;
    const char* warnings;   // before the fatal error
    const char* line;
  } cases[] = {
      {"a conversion", "SAT\r1E400\r", "", "orbwrite: NORAD Number: Overflow\n"},
      {"a value too wide for its columns", WorkedAnswersWith(11, "-10") + "never read\r",
       "orbwrite: Mean Motion: read as -10 (expected above 0, up to 20).\n", "orbwrite: Mean Motion: Overflow\n"},
      {"the input's end", "TESTSAT 1\r25544\r980", "", "orbwrite: Input past end of file\n"},
      {"the file", std::string(kWorkedAnswers) + "x/out.tle\r", "", "orbwrite: x/out.tle: Path not found\n"},
  };
  for (const auto& c : cases) {
    for (const bool same : {false, true}) {
      ScriptedPlatform platform(c.input);
      platform.errorIsSameAsOutput = same;
      EXPECT_EQ(RunProgram(platform, folder_, files_), 255) << c.what;
      EXPECT_EQ(platform.errorOutput, std::string(c.warnings) + (same ? "" : c.line)) << c.what;
      EXPECT_NE(platform.output.find(" in module ORBWRITE at address "), std::string::npos) << c.what;
    }
  }
}

// Redirected, a doubtful answer is stored as typed and named on the standard error
// only: the transcript and the file are those of the answers taken as they are read.
TEST_F(RunProgramTest, DoubtfulAnswersRedirectedAreNamedOnStandardErrorOnly) {
  std::string answers = WorkedAnswersWith(1, "TESTSAT 1 EXTRA LONG");
  answers.replace(answers.find("51.6416"), 7, "51,6416");
  answers.replace(answers.find("12345-4"), 7, "-1.1606e-5");
  ScriptedPlatform platform(answers + "set.tle\r");
  EXPECT_EQ(RunProgram(platform, folder_, files_), 0);
  EXPECT_EQ(platform.errorOutput,
            "orbwrite: Satellite Name: read as \"TESTSAT 1 EXTRA\" (\" LONG\" cut off).\n"
            "orbwrite: Inclination: read as 51 (\",6416\" not used).\n"
            "orbwrite: BSTAR: read as -.000001 (\".1606e\" not used; as NNNNN-N: -11606-4).\n");
  const char* const shown[] = {
      "Enter Satellite Name (15 chars max):      TESTSAT 1 EXTRA LONG\r\n"
      "Enter NORAD Number (NNNNN):               25544\r\n",
      "Enter Inclination (DDD.DDDD):             51,6416\r\n"
      "Enter RA of Ascend Node (DDD.DDDD):       247.4619\r\n",
      "Enter BSTAR (NNNNN-N):                    -1.1606e-5\r\n\r\n",
      "\r\n\r\nTESTSAT 1 EXTRA\r\n"
      "1 25544U 98067A   95123.45678901  .00012345  00000-0 -10000-5 0  1231\r\n"
      "2 25544  51.0000 247.4619 0006703 130.5360 325.0288 15.72125391  5633\r\n\r\n"
      "Enter FILENAME for 2-Line Elements:  set.tle\r\n",
  };
  for (const char* text : shown) EXPECT_NE(platform.output.find(text), std::string::npos) << text;
  EXPECT_TRUE(platform.output.ends_with(shown[3])) << platform.output;
  EXPECT_EQ(platform.output.find("read as"), std::string::npos);
  EXPECT_EQ(files_.ReadFile("set.tle"),
            "TESTSAT 1 EXTRA\r\n"
            "1 25544U 98067A   95123.45678901  .00012345  00000-0 -10000-5 0  1231\r\n"
            "2 25544  51.0000 247.4619 0006703 130.5360 325.0288 15.72125391  5633\r\n");
}

// With --strict, redirected, the first warning ends the run before the file is named:
// the transcript so far, the warning alone on the standard error, no fatal report, no
// file. A warning the write finds (a catalogue number twice in the file --add writes)
// stops it the same way, with the file as it was.
TEST_F(RunProgramTest, StrictEndsARedirectedRunAtItsFirstWarning) {
  RunOptions strict;
  strict.strict = true;
  ScriptedPlatform doubtful(WorkedAnswersWith(6, "51,6416") + "set.tle\r");
  EXPECT_EQ(RunProgram(doubtful, folder_, files_, strict), kExitStrict);
  EXPECT_EQ(doubtful.errorOutput, "orbwrite: Inclination: read as 51 (\",6416\" not used).\n");
  EXPECT_TRUE(doubtful.output.ends_with("Enter Inclination (DDD.DDDD):             51,6416\r\n")) << doubtful.output;
  EXPECT_FALSE(files_.Exists("set.tle"));

  const std::string twice =
      "A\r\n1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
      "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";
  files_.PutFile("sats.tle", twice + twice);
  strict.addsSet = true;
  ScriptedPlatform duplicate(std::string(kWorkedAnswers) + "sats.tle\r");
  EXPECT_EQ(RunProgram(duplicate, folder_, files_, strict), kExitStrict);
  EXPECT_EQ(duplicate.errorOutput, "orbwrite: sats.tle:5: another set of catalogue number 25544 is left as it is\n");
  EXPECT_EQ(duplicate.output.find(" in module ORBWRITE"), std::string::npos);
  EXPECT_EQ(files_.ReadFile("sats.tle"), twice + twice);

  // So does the warning of a --from file that holds the number twice, before the
  // dialogue: nothing shown, nothing read.
  strict.addsSet = false;
  strict.fromFile = "sats.tle";
  strict.sat = "25544";
  ScriptedPlatform fromTwice(std::string(15, '\r') + "set.tle\r");
  EXPECT_EQ(RunProgram(fromTwice, folder_, files_, strict), kExitStrict);
  EXPECT_EQ(fromTwice.errorOutput, "orbwrite: sats.tle:5: another set of catalogue number 25544 is not used\n");
  EXPECT_EQ(fromTwice.output, "");
  EXPECT_EQ(fromTwice.inputPosition, 0u);
  EXPECT_FALSE(files_.Exists("set.tle"));
  strict.fromFile = strict.sat = std::nullopt;

  // A name that --add refuses ends the run either way; with --strict as the warning it is.
  strict.addsSet = true;
  ScriptedPlatform setLineName(WorkedAnswersWith(1, "1 X") + "sats.tle\r");
  EXPECT_EQ(RunProgram(setLineName, folder_, files_, strict), kExitStrict);
  EXPECT_EQ(setLineName.errorOutput,
            "orbwrite: Satellite Name: \"1 X\" would be read as line 1 of a set; --add does not write it\n");
  EXPECT_TRUE(setLineName.output.ends_with("Enter Satellite Name (15 chars max):      1 X\r\n")) << setLineName.output;
  EXPECT_EQ(files_.ReadFile("sats.tle"), twice + twice);
  strict.addsSet = false;

  // At a terminal nothing changes: the second chance asks there.
  EmulatedTerminal terminal(80, 60);
  const std::string answers = WorkedAnswersWith(6, "51,6416\r") + "\rset.tle\r";   // Enter takes 51.6416, then writes the lines
  for (std::size_t start = 0, end; (end = answers.find('\r', start)) != std::string::npos; start = end + 1) {
    terminal.Type(answers.substr(start, end + 1 - start));
  }
  EXPECT_EQ(RunProgram(terminal, folder_, files_, strict), kExitNormal);
  EXPECT_TRUE(files_.Exists("set.tle"));
}

// Redirected, an answer past 255 characters is cut, each byte past them a bell: a
// warning names the cut (so --strict stops there), and the standard output and the
// file are those of its first 255 characters, as without the warning.
TEST_F(RunProgramTest, ARedirectedAnswerCutAt255IsAWarning) {
  ScriptedPlatform plain(std::string(kWorkedAnswers) + "set.tle\r");
  ASSERT_EQ(RunProgram(plain, folder_, files_), kExitNormal);
  const std::string file = files_.ReadFile("set.tle");
  files_.Erase("set.tle");
  const std::string epoch = "95123.45678901" + std::string(277, ' ');   // 291 characters
  std::string transcript = plain.output;
  transcript.replace(transcript.find("95123.45678901"), 14, epoch.substr(0, 255) + std::string(36, '\a'));

  for (const bool strict : {true, false}) {
    RunOptions options;
    options.strict = strict;
    ScriptedPlatform platform(WorkedAnswersWith(4, epoch) + "set.tle\r");
    EXPECT_EQ(RunProgram(platform, folder_, files_, options), strict ? kExitStrict : kExitNormal);
    EXPECT_EQ(platform.errorOutput, "orbwrite: Epoch Time: read as 95123.45678901 (answer cut at 255 characters).\n");
    if (strict) {
      EXPECT_TRUE(platform.output.ends_with(std::string(36, '\a') + "\r\n")) << platform.output;
      EXPECT_TRUE(transcript.starts_with(platform.output));
      EXPECT_FALSE(files_.Exists("set.tle"));
    } else {
      EXPECT_EQ(platform.output, transcript);
      EXPECT_EQ(files_.ReadFile("set.tle"), file);
    }
  }
}

// A file name past 255 characters is refused, not cut to a shorter name: redirected,
// a line on the standard error names the cut and the run ends with "Bad file name".
TEST_F(RunProgramTest, ARedirectedFileNameCutAt255EndsTheRunWithNothingWritten) {
  ScriptedPlatform plain(std::string(kWorkedAnswers) + "set.tle\r");
  ASSERT_EQ(RunProgram(plain, folder_, files_), kExitNormal);
  files_.Erase("set.tle");
  const std::string beforeName = plain.output.substr(0, plain.output.rfind("set.tle"));

  ScriptedPlatform platform(std::string(kWorkedAnswers) + std::string(291, 'n') + "\r");
  EXPECT_EQ(RunProgram(platform, folder_, files_), kExitFatal);
  EXPECT_EQ(platform.output, beforeName + std::string(255, 'n') + std::string(36, '\a') +
                                 "\r\n\r\nBad file name in module ORBWRITE at address 0008:0010\r\n");
  EXPECT_EQ(platform.errorOutput, "orbwrite: file name longer than 255 characters: refused, not cut\n");
  EXPECT_EQ(files_.Names().size(), 0u);
}

// Typed at a terminal, the line after the file names it and says whether a file of
// that name was replaced; a device is written to, and replaces nothing.
TEST_F(RunProgramTest, OnATerminalTheWrittenFileIsNamed) {
  files_.PutDevice("dev");
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"set.tle", "Written to new file set.tle."},
      {"set.tle", "Written to set.tle, replacing the file that was there."},   // the one just written
      {"dev", "Written to dev."},
  };
  for (const auto& c : cases) {
    EmulatedTerminal terminal(80, 60);
    std::string answers = std::string(kWorkedAnswers) + "\r" + c.name + "\r";   // Enter after the lines writes them
    for (std::size_t start = 0, end; (end = answers.find('\r', start)) != std::string::npos;
         start = end + 1) {
      terminal.Type(answers.substr(start, end + 1 - start));
    }
    EXPECT_EQ(RunProgram(terminal, folder_, files_), 0);
    const std::vector<std::string> rows = terminal.Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], std::string("Enter FILENAME for 2-Line Elements:  ") + c.name) << c.line;
    EXPECT_EQ(rows.back(), c.line);
  }
}

// A value the lines cannot hold ends the run before the lines are shown or written.
TEST_F(RunProgramTest, AValueWithoutItsFieldEndsTheRunBeforeTheLines) {
  const struct {
    const char* what;
    std::size_t answer;
    const char* replacement;
    const char* end;   // the last row shown, the blank line and the report
  } cases[] = {
      {"a revolution number of six characters for five columns", 12, "-10000",
       "BSTAR (NNNNN-N):                          01234-3\r\n"
       "\r\n"
       "Overflow in module ORBWRITE at address 0006:000F\r\n"},
      {"a negative eccentricity", 8, "-.0006703",
       "BSTAR (NNNNN-N):                          01234-3\r\n"
       "\r\n"
       "Overflow in module ORBWRITE at address 0006:000F\r\n"},
      {"a mean motion below -9.99999999", 11, "-10",
       "BSTAR (NNNNN-N):                          01234-3\r\n"
       "\r\n"
       "Overflow in module ORBWRITE at address 0006:000F\r\n"},
      {"a BSTAR of 1E9, while the summary is shown", 15, "10000+10",
       "NDDOT6 Drag (NNNNN-N):                    00000-0\r\n"
       "\r\n"
       "Overflow in module ORBWRITE at address 0005:000F\r\n"},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform(WorkedAnswersWith(c.answer, c.replacement) + "never read\r");
    EXPECT_EQ(RunProgram(platform, folder_, files_), 255) << c.what;
    EXPECT_TRUE(platform.output.ends_with(c.end)) << c.what << '\n' << platform.output;
    EXPECT_EQ(files_.Names().size(), 0u) << c.what;
  }
}

TEST_F(RunProgramTest, ANegativeMeanMotionIsAMinusSignBeforeItsMagnitude) {
  ScriptedPlatform platform(WorkedAnswersWith(11, "-.0006703") + "set.tle\r");
  EXPECT_EQ(RunProgram(platform, folder_, files_), 0);
  EXPECT_TRUE(files_.ReadFile("set.tle").ends_with(
      "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 -0.00067030  5631\r\n"));
  EXPECT_EQ(platform.errorOutput,
            "orbwrite: Mean Motion: read as -.0006703 (expected above 0, up to 20).\n");
}

TEST_F(RunProgramTest, LostOutputEndsTheRunWith255AndNoFile) {
  ScriptedPlatform platform(std::string(kWorkedAnswers) + "set.tle\r");
  platform.outputLimit = 500;
  EXPECT_EQ(RunProgram(platform, folder_, files_), 255);
  EXPECT_EQ(files_.Names().size(), 0u);
  EXPECT_EQ(platform.errorOutput, "orbwrite: cannot write the standard output\n");
}

TEST_F(RunProgramTest, AnswersWithoutTheLastLineEndWriteTheFileAsWithIt) {
  const std::string answers = std::string(kWorkedAnswers) + "set.tle";
  std::string transcripts[2], files[2];
  for (const bool lineEndAtTheEnd : {true, false}) {
    ScriptedPlatform platform(lineEndAtTheEnd ? answers + "\r" : answers);
    EXPECT_EQ(RunProgram(platform, folder_, files_), 0) << lineEndAtTheEnd;
    transcripts[lineEndAtTheEnd] = platform.output;
    files[lineEndAtTheEnd] = files_.ReadFile("set.tle");
    files_.Erase("set.tle");
  }
  EXPECT_TRUE(transcripts[false].ends_with("Enter FILENAME for 2-Line Elements:  set.tle\r\n"));
  EXPECT_EQ(transcripts[false], transcripts[true]);
  EXPECT_EQ(files[false], files[true]);
  EXPECT_EQ(files[false].size(), 11u + 2 * 71);
}

TEST_F(RunProgramTest, InputEndingBeforeAnAnswerEndsTheRunAtThatPrompt) {
  // The third answer complete, with its line end or by the input's end; the fourth
  // prompt finds nothing.
  constexpr char kFourthPrompt[] = "Enter Epoch Time (YYDDD.TTTTTTTT):        ";
  const char* const inputs[] = {"TESTSAT 1\r25544\r980", "TESTSAT 1\r25544\r980\r\n"};
  for (const char* input : inputs) {
    ScriptedPlatform platform(input);
    EXPECT_EQ(RunProgram(platform, folder_, files_), 255) << input;
    EXPECT_TRUE(platform.output.ends_with(
        "Enter IAU Designation (8 chars max):      980\r\n" + std::string(kFourthPrompt) +
        "\r\nInput past end of file in module ORBWRITE at address 0003:0003\r\n"))
        << platform.output;
    EXPECT_EQ(files_.Names().size(), 0u);
  }
}

}  // namespace
}  // namespace orbwrite
