// Whole runs in process with --answer, and the end of redirected input that keeps the
// answers not yet given, on a file system in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/element_fields.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

// kIss with the epoch 24001.5, its check digit with it.
constexpr char kIssIn2024[] =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   24001.50000000 -.00002182  00000-0 -11606-4 0  2921\r\n"
    "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n";

// The worked example's answers, one a line, and the file it writes.
const std::vector<std::string> kWorkedAnswers = {
    "TESTSAT 1", "25544",    "98067A",  "95123.45678901", "123",         "51.6416", "247.4619", ".0006703",
    "130.536",   "325.0288", "15.72125391", "563",          ".00012345", "",        "12345-4",
};
constexpr char kWorkedFile[] =
    "TESTSAT 1\r\n"
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";

// The answers of `answers` from `first` to before `end`, each ended by CR.
std::string Lines(const std::vector<std::string>& answers, std::size_t first, std::size_t end) {
  std::string keys;
  for (std::size_t i = first; i < end; ++i) keys += answers[i] + "\r";
  return keys;
}

// Options with --answer FIELD=TEXT for each (short name, text).
RunOptions WithAnswers(RunOptions options, const std::vector<std::pair<const char*, std::string>>& answers) {
  for (const auto& [name, text] : answers) {
    options.answers[static_cast<std::size_t>(FieldNamed(name) - kElementFields.data())] = text;
  }
  return options;
}

class AnswerOptionRunTest : public ::testing::Test {
 protected:
  int Run(Platform& platform, const RunOptions& options) { return RunProgram(platform, folder_, files_, options); }

  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
};

const RunOptions kFromIss{"gp.tle", "25544", false, std::nullopt};

// An --answer takes the place of the set's answer, or of an empty one without --from:
// an empty line keeps it, and the file is what the answer typed at its prompt writes.
// Its text equal to the set's is kept, and the set's columns are written as they
// stood (the ISS's BSTAR -11606-4, which a changed one is written as -01161-3).
TEST_F(AnswerOptionRunTest, AnAnswerNamedOnTheCommandLineIsAnsweredAsTyped) {
  files_.PutFile("gp.tle", std::string(kVanguard) + kIss);
  std::vector<std::string> unnamed = kWorkedAnswers;
  unnamed[0] = "";
  const struct {
    const char* what;
    RunOptions options;
    std::string input;
    std::string written;
  } cases[] = {
      {"with --from, changed", WithAnswers(kFromIss, {{"epoch", "24001.5"}}), std::string(15, '\r'),
       kIssIn2024},
      {"with --from, the set's own text", WithAnswers(kFromIss, {{"bstar", "-11606-4"}}), std::string(15, '\r'),
       kIss},
      {"with --from, the set's text typed over it", WithAnswers(kFromIss, {{"epoch", "24001.5"}}),
       "\r\r\r08264.51782528" + std::string(12, '\r'), kIss},
      {"without --from", WithAnswers({}, {{"name", "TESTSAT 1"}}), Lines(unnamed, 0, 15), kWorkedFile},
  };
  int run = 0;
  for (const auto& c : cases) {
    const std::string output = "out" + std::to_string(++run) + ".tle";   // a new file each
    ScriptedPlatform platform(c.input + output + "\r");
    EXPECT_EQ(Run(platform, c.options), 0) << c.what << platform.errorOutput;
    EXPECT_EQ(files_.ReadFile(output), c.written) << c.what;
    EXPECT_EQ(platform.errorOutput, "") << c.what;
  }
}

// With --from or --answer, redirected input that ends before the last prompt keeps
// every answer not yet given, each prompt shown as an empty line shows it: the run is
// the one whose input has the empty lines.
TEST_F(AnswerOptionRunTest, TheEndOfTheInputKeepsTheAnswersNotYetGiven) {
  files_.PutFile("gp.tle", kIss);
  RunOptions update = WithAnswers(kFromIss, {{"epoch", "24001.5"}});
  update.addsSet = true;
  update.outputFile = "mine.tle";
  RunOptions fromIss = kFromIss;
  fromIss.outputFile = "mine.tle";
  RunOptions bstarOnly = WithAnswers({}, {{"bstar", "12345-4"}});
  bstarOnly.outputFile = "mine.tle";
  const struct {
    const char* what;
    RunOptions options;
    std::string ended;    // the input, which ends early
    std::string lines;    // the input of the same run, with the empty lines
    std::string written;
  } cases[] = {
      {"the update from no input", update, "", std::string(15, '\r'), kIssIn2024},
      {"an answer without its line end", fromIss, "\r\r\r24001.5", "\r\r\r24001.5" + std::string(12, '\r'),
       kIssIn2024},
      {"--answer alone, the empty NDDOT6 left out", bstarOnly, Lines(kWorkedAnswers, 0, 13),
       Lines(kWorkedAnswers, 0, 13) + "\r\r", kWorkedFile},
  };
  // With --add the set replaces its own in a file of two; else the file is new.
  const auto freshFile = [this](bool adds) {
    if (adds) files_.PutFile("mine.tle", std::string(kVanguard) + kIss);
    else if (files_.Exists("mine.tle")) files_.Erase("mine.tle");
  };
  for (const auto& c : cases) {
    freshFile(c.options.addsSet);
    ScriptedPlatform lines(c.lines);
    ASSERT_EQ(Run(lines, c.options), 0) << c.what << lines.errorOutput;
    freshFile(c.options.addsSet);
    ScriptedPlatform ended(c.ended);
    EXPECT_EQ(Run(ended, c.options), 0) << c.what << ended.errorOutput;
    EXPECT_EQ(files_.ReadFile("mine.tle"), c.options.addsSet ? kVanguard + c.written : c.written) << c.what;
    EXPECT_EQ(ended.output, lines.output) << c.what;
    EXPECT_EQ(ended.errorOutput, lines.errorOutput) << c.what;
    EXPECT_EQ(ended.errorOutput, "") << c.what;
  }
}

// The end of the input is fatal where it always was: at any prompt without --from and
// --answer, and at the file-name prompt in every run, a name to start from or not.
TEST_F(AnswerOptionRunTest, TheEndOfTheInputIsFatalWithoutAnswersToKeepAndAtTheFileName) {
  files_.PutFile("gp.tle", kIss);
  RunOptions addFromIss = kFromIss;
  addFromIss.addsSet = true;
  const struct {
    const char* what;
    RunOptions options;
    std::string input;
    std::string end;   // of the transcript
  } cases[] = {
      {"no option", {}, "TESTSAT 1\r",
       "Enter NORAD Number (NNNNN):               \r\n"
       "Input past end of file in module ORBWRITE at address 0003:0001\r\n"},
      {"--from and --add, whose file-name prompt starts from the set's file", addFromIss, "",
       "Enter FILENAME for 2-Line Elements:  \r\n"
       "Input past end of file in module ORBWRITE at address 0008:000F\r\n"},
      {"--answer", WithAnswers({}, {{"name", "TESTSAT 1"}}), "\r" + Lines(kWorkedAnswers, 1, 15),
       "Enter FILENAME for 2-Line Elements:  \r\n"
       "Input past end of file in module ORBWRITE at address 0008:000F\r\n"},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform(c.input);
    EXPECT_EQ(Run(platform, c.options), 255) << c.what;
    EXPECT_TRUE(platform.output.ends_with(c.end)) << c.what << "\n" << platform.output;
    EXPECT_TRUE(platform.errorOutput.ends_with("orbwrite: Input past end of file\n")) << c.what;
    EXPECT_EQ(files_.ReadFile("gp.tle"), kIss) << c.what;
    EXPECT_EQ(files_.Names().size(), 1u) << c.what;
  }
}

// A doubtful --answer is named on the standard error as a typed one is: the run goes on
// with it, or with --strict ends before any file is touched.
TEST_F(AnswerOptionRunTest, ADoubtfulAnswerIsAWarningThatStrictStopsAt) {
  files_.PutFile("gp.tle", kIss);
  for (const bool strict : {true, false}) {
    RunOptions options = WithAnswers(kFromIss, {{"inclination", "51,6416"}});
    options.outputFile = "out.tle";
    options.strict = strict;
    ScriptedPlatform platform("");
    EXPECT_EQ(Run(platform, options), strict ? 3 : 0);
    EXPECT_EQ(platform.errorOutput, "orbwrite: Inclination: read as 51 (\",6416\" not used).\n");
    EXPECT_EQ(files_.Exists("out.tle"), !strict);
    if (!strict) {
      EXPECT_NE(files_.ReadFile("out.tle").find(" 51.0000 247.4629 "), std::string::npos);
    }
  }
}

// On a terminal the prompt holds the --answer in the editor: Enter keeps it, and it is
// edited as any answer is.
TEST_F(AnswerOptionRunTest, OnATerminalTheAnswerIsInTheEditor) {
  files_.PutFile("gp.tle", kIss);
  RunOptions options = WithAnswers(kFromIss, {{"epoch", "24001.5"}, {"inclination", "51.64"}});
  options.outputFile = "out.tle";
  EmulatedTerminal terminal(100, 80);
  terminal.Type("\r\r\r\r\r");
  terminal.Type("\x7f");   // Backspace: the 4 of the inclination's 51.64
  terminal.Type("416\r");
  terminal.Type(std::string(9, '\r'));
  terminal.Type("\r");   // the lines: Enter writes them
  EXPECT_EQ(Run(terminal, options), 0);
  const std::vector<std::string> rows = terminal.Rows();
  for (const std::string row : {"Enter Epoch Time (YYDDD.TTTTTTTT):        24001.5",
                                "Enter Inclination (DDD.DDDD):             51.6416"}) {
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  }
  EXPECT_EQ(files_.ReadFile("out.tle"), kIssIn2024);   // the inclination as the set has it: kept
}

}  // namespace
}  // namespace orbwrite
