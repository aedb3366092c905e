// Whole runs in process, through the scripted platform: the seam that tests and
// fuzzers drive.

#include "dialogue/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/binary_runner.h"
#include "console/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

// The fifteen answers in prompt order, each ended by CR. The fourteenth, the NDDOT6 drag, is
// empty. The file name is left out, so that each test can append its own or stop earlier.
constexpr char kWorkedAnswers[] =
    "TESTSAT 1\r25544\r98067A\r95123.45678901\r123\r51.6416\r247.4619\r.0006703\r"
    "130.536\r325.0288\r15.72125391\r563\r.00012345\r\r12345-4\r";

class RunProgramTest : public ::testing::Test {
 protected:
  RunProgramTest() : descriptor_(::open(folder_.path().c_str(), O_RDONLY | O_DIRECTORY)) {}
  ~RunProgramTest() override { ::close(descriptor_); }

  // Must stay declared before `descriptor_`: members are initialised in this order, and the
  // descriptor is opened from this folder's path.
  ScratchFolder folder_;
  int descriptor_;
};

TEST_F(RunProgramTest, WritesTheTypedElementSetIntoTheGivenFolder) {
  ScriptedPlatform platform(std::string(kWorkedAnswers) + "set.tle\r");
  EXPECT_EQ(RunProgram(platform, {descriptor_}, SystemFileSystem()), 0);
  EXPECT_TRUE(platform.output.ends_with("Enter FILENAME for 2-Line Elements:  set.tle\r\n"));
  // The typed values reach their columns changed in form: .0006703 loses its point, 130.536 is
  // filled up to 130.5360, and the BSTAR 12345-4 becomes 01234-3, the same power of ten written
  // one step higher with the last digit cut. The last digit of each element line is its checksum.
  EXPECT_EQ(folder_.Read("set.tle"),
            "TESTSAT 1\r\n"
            "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
            "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n");
  EXPECT_EQ(platform.rawModeSwitches, 0);
}

TEST_F(RunProgramTest, AFatalConversionStopsRightAfterItsAnswer) {
  // 1E400 is beyond the largest double, about 1.8E308. The first half of the address, 0003, is
  // kEnterElements.
  ScriptedPlatform platform("SAT\r1E400\rnever read\r");
  EXPECT_EQ(RunProgram(platform, {descriptor_}, SystemFileSystem()), 255);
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
  // Each pass moves `start` just behind one more CR. For answer 12 there are eleven passes, which
  // leave it on "563"; the replacement then runs up to the next CR and keeps it.
  for (std::size_t i = 1; i < answer; ++i) start = answers.find('\r', start) + 1;
  answers.replace(start, answers.find('\r', start) - start, replacement);
  return answers;
}

// A value the lines cannot hold ends the run before the lines are shown or written.
TEST_F(RunProgramTest, AValueWithoutItsFieldEndsTheRunBeforeTheLines) {
  // The two values fail at different steps. The revolution number -10000 passes the summary, so
  // its last row, BSTAR, is shown before kMakeLines (0006) refuses it. The BSTAR 10000+10, which
  // is .1E10, already fails in kShowSummary (0005), so the last row shown is the one above it.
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
      {"a BSTAR of 1E9, while the summary is shown", 15, "10000+10",
       "NDDOT6 Drag (NNNNN-N):                    00000-0\r\n"
       "\r\n"
       "Overflow in module ORBWRITE at address 0005:000F\r\n"},
  };
  for (const auto& c : cases) {
    // The extra answer stands where the file name would be read; a run that went on would take it
    // as the name and leave a file to be counted.
    ScriptedPlatform platform(WorkedAnswersWith(c.answer, c.replacement) + "never read\r");
    EXPECT_EQ(RunProgram(platform, {descriptor_}, SystemFileSystem()), 255) << c.what;
    EXPECT_TRUE(platform.output.ends_with(c.end)) << c.what << '\n' << platform.output;
    EXPECT_EQ(folder_.FileCount(), 0u) << c.what;
  }
}

TEST_F(RunProgramTest, LostOutputEndsTheRunWith255AndNoFile) {
  ScriptedPlatform platform(std::string(kWorkedAnswers) + "set.tle\r");
  // The answers are complete, file name included, so it is the lost output alone that keeps the
  // run from reaching the write.
  platform.outputLimit = 500;
  EXPECT_EQ(RunProgram(platform, {descriptor_}, SystemFileSystem()), 255);
  EXPECT_EQ(folder_.FileCount(), 0u);
  // The warning goes to the error output, since the standard output is the stream that failed.
  EXPECT_EQ(platform.errorOutput, "orbwrite: cannot write the standard output\n");
}

TEST_F(RunProgramTest, AConfinedRunCannotNameAFileOutsideItsFolder) {
  ScratchFolder outside;
  const std::string escape = (outside / "escaped.tle").string();
  ScriptedPlatform platform(std::string(kWorkedAnswers) + escape + "\r");
  // The second member confines the folder. The name typed is an absolute path into another scratch
  // folder, and step 000A in the report shows that kWriteFile refused it, not the reading of the
  // name.
  EXPECT_EQ(RunProgram(platform, {descriptor_, true}, SystemFileSystem()), 255);
  EXPECT_TRUE(platform.output.ends_with("Path/File access error in module ORBWRITE at address 000A:0010\r\n"));
  EXPECT_FALSE(outside.Holds("escaped.tle"));
}

TEST_F(RunProgramTest, AnswersWithoutTheLastLineEndWriteTheFileAsWithIt) {
  const std::string answers = std::string(kWorkedAnswers) + "set.tle";
  // Indexed by the loop's bool: 0 for the run without the last line end, 1 for the run with it.
  std::string transcripts[2], files[2];
  for (const bool lineEndAtTheEnd : {true, false}) {
    ScriptedPlatform platform(lineEndAtTheEnd ? answers + "\r" : answers);
    EXPECT_EQ(RunProgram(platform, {descriptor_}, SystemFileSystem()), 0) << lineEndAtTheEnd;
    transcripts[lineEndAtTheEnd] = platform.output;
    files[lineEndAtTheEnd] = folder_.Read("set.tle");
    // Without this the second run would replace the first one's file, and a run that wrote nothing
    // could pass on the old bytes.
    std::filesystem::remove(folder_ / "set.tle");
  }
  EXPECT_TRUE(transcripts[false].ends_with("Enter FILENAME for 2-Line Elements:  set.tle\r\n"));
  EXPECT_EQ(transcripts[false], transcripts[true]);
  EXPECT_EQ(files[false], files[true]);
  // "TESTSAT 1" is 9 characters and CR LF makes 11; each element line is 69 characters and 2 more,
  // so the file holds 153 bytes.
  EXPECT_EQ(files[false].size(), 11u + 2 * 71);
}

TEST_F(RunProgramTest, InputEndingBeforeAnAnswerEndsTheRunAtThatPrompt) {
  // The third answer complete, with its line end or by the input's end; the fourth
  // prompt finds nothing.
  constexpr char kFourthPrompt[] = "Enter Epoch Time (YYDDD.TTTTTTTT):        ";
  // The first input stops inside its third line, and what was typed still counts as the answer.
  // The second ends in CR LF, and the LF must not pass for an empty fourth answer. Both runs
  // therefore end alike.
  const char* const inputs[] = {"TESTSAT 1\r25544\r980", "TESTSAT 1\r25544\r980\r\n"};
  for (const char* input : inputs) {
    ScriptedPlatform platform(input);
    EXPECT_EQ(RunProgram(platform, {descriptor_}, SystemFileSystem()), 255) << input;
    // The report follows the open prompt row after a single line end, without the blank row seen
    // after an answer that was completed.
    EXPECT_TRUE(platform.output.ends_with(
        "Enter IAU Designation (8 chars max):      980\r\n" + std::string(kFourthPrompt) +
        "\r\nInput past end of file in module ORBWRITE at address 0003:0003\r\n"))
        << platform.output;
    EXPECT_EQ(folder_.FileCount(), 0u);
  }
}

}  // namespace
}  // namespace orbwrite
