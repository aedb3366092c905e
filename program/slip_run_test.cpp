// Whole runs with --slip on a file system in memory: the --from set moved to a later
// launch before the dialogue, and the slips refused on the command line or once the
// set is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogue/element_fields.h"
#include "program/command_line.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

constexpr char kVanguardCsv[] =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
    "EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,"
    "MEAN_MOTION_DDOT\r\n"
    "VANGUARD 1,1958-002B,2020-10-13T04:52:48.472320,10.84869164,.1845686,34.2443,225.5254,162.2516,205.2356,0,U,"
    "5,999,22569,-.22483E-4,-1.6E-7,0\r\n";

// kVanguardCsv's set 80 days later, across a leap year's end.
constexpr char kVanguardCsvLater[] =
    "VANGUARD 1\r\n"
    "1 00005U 58002B   21001.20333880 -.00000016  00000-0 -22483-4 0  9993\r\n"
    "2 00005  34.2443 304.3772 1845686 162.2516 205.2356 10.84869164225698\r\n";

// kIss 37.5 minutes later.
constexpr char kIssLater[] =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   08264.54386695 -.00002182  00000-0 -11606-4 0  2925\r\n"
    "2 25544  51.6416 256.8636 0006703 130.5360 325.0288 15.72125391563531\r\n";

class SlipRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.PutFile("iss.tle", kIss);
    files_.PutFile("vanguard.tle", kVanguard);
    files_.PutFile("vanguard.csv", kVanguardCsv);
    // The same node as -134.4746: too wide for its columns until moved into 0-360.
    std::string wideNode = kVanguardCsv;
    files_.PutFile("wide-node.csv", wideNode.replace(wideNode.find(",225.5254,"), 10, ",-134.4746,"));
  }

  int Run(Platform& platform, const RunOptions& options) { return RunProgram(platform, folder_, files_, options); }

  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
};

RunOptions Slip(const char* from, const char* minutes) {
  RunOptions options;
  options.fromFile = from;
  options.slip = minutes;
  options.outputFile = "out.tle";
  return options;
}

// Every answer empty: the set as it stood but for the epoch and node columns, and the
// check digits of both lines (the expected lines worked apart from the program). A
// redirected run says nothing more than a plain one on the standard error.
TEST_F(SlipRunTest, EmptyAnswersWriteTheSetWithItsEpochAndNodeMoved) {
  const struct {
    const char* what;
    RunOptions options;
    std::string written;
  } cases[] = {
      {"a three-line set, within a day", Slip("iss.tle", "37.5"), kIssLater},
      {"back across a year's and a century's end", Slip("vanguard.tle", "-257760"),
       "VANGUARD 1\r\n"
       "1 00005U 58002B   99365.78495062  .00000023  00000-0  28098-3 0    01\r\n"
       "2 00005  34.2682 172.2933 1859667 331.7664  19.3264 10.82419157  4132\r\n"},
      {"a record, across a leap year's end", Slip("vanguard.csv", "115200"), kVanguardCsvLater},
      {"a record whose node its columns cannot hold", Slip("wide-node.csv", "115200"), kVanguardCsvLater},
      {"a slip of zero", Slip("iss.tle", "0"), kIss},
  };
  for (const auto& c : cases) {
    if (files_.Exists("out.tle")) files_.Erase("out.tle");
    ScriptedPlatform platform(std::string(15, '\n'));
    EXPECT_EQ(Run(platform, c.options), 0) << c.what << platform.errorOutput;
    EXPECT_EQ(files_.ReadFile("out.tle"), c.written) << c.what;
    EXPECT_EQ(platform.errorOutput, "") << c.what;
  }
}

// An --answer of another field changes that field alone; an --answer of the epoch is
// the user's own text, not moved, while the node still is.
TEST_F(SlipRunTest, AnswersBesideTheSlipAreTakenAsGiven) {
  const auto withAnswer = [](const char* field, const char* text) {
    RunOptions options = Slip("iss.tle", "-1440");
    options.answers[static_cast<std::size_t>(FieldNamed(field) - kElementFields.data())] = text;
    return options;
  };
  const struct {
    RunOptions options;
    std::string written;
  } cases[] = {
      {withAnswer("inclination", "51.6"),
       "ISS (ZARYA)\r\n"
       "1 25544U 98067A   08263.51782528 -.00002182  00000-0 -11606-4 0  2926\r\n"
       "2 25544  51.6000 246.4773 0006703 130.5360 325.0288 15.72125391563537\r\n"},
      {withAnswer("epoch", "24001.5"),
       "ISS (ZARYA)\r\n"
       "1 25544U 98067A   24001.50000000 -.00002182  00000-0 -11606-4 0  2921\r\n"
       "2 25544  51.6416 246.4773 0006703 130.5360 325.0288 15.72125391563538\r\n"},
  };
  for (const auto& c : cases) {
    if (files_.Exists("out.tle")) files_.Erase("out.tle");
    ScriptedPlatform platform("");   // the end of the input keeps every answer
    EXPECT_EQ(Run(platform, c.options), 0) << platform.errorOutput;
    EXPECT_EQ(files_.ReadFile("out.tle"), c.written);
  }
}

// On a terminal the prompts hold the moved values, and one note names them; a slip
// that moves nothing has no note.
TEST_F(SlipRunTest, OnATerminalThePromptsStartFromTheMovedValues) {
  const struct {
    const char* minutes;
    const char* epochRow;
    const char* nodeRow;
    const char* note;
    const char* written;
  } cases[] = {
      {"37.5", "Enter Epoch Time (YYDDD.TTTTTTTT):        08264.54386695",
       "Enter RA of Ascend Node (DDD.DDDD):       256.8636",
       "orbwrite: Moved by --slip 37.5: epoch 08264.54386695, node 256.8636\n", kIssLater},
      {"0", "Enter Epoch Time (YYDDD.TTTTTTTT):        08264.51782528",
       "Enter RA of Ascend Node (DDD.DDDD):       247.4629", "", kIss},
      {"0.0000001", "Enter Epoch Time (YYDDD.TTTTTTTT):        08264.51782528",
       "Enter RA of Ascend Node (DDD.DDDD):       247.4629", "", kIss},
  };
  for (const auto& c : cases) {
    if (files_.Exists("out.tle")) files_.Erase("out.tle");
    EmulatedTerminal terminal(100, 80);
    terminal.errorIsSameAsOutput = false;
    terminal.Type(std::string(15, '\r'));
    terminal.Type("\r");   // the lines: Enter writes them
    EXPECT_EQ(Run(terminal, Slip("iss.tle", c.minutes)), 0) << c.minutes;
    const std::vector<std::string> rows = terminal.Rows();
    for (const std::string row : {c.epochRow, c.nodeRow}) {
      EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << c.minutes << ": " << row;
    }
    EXPECT_EQ(terminal.errorWritten, c.note) << c.minutes;
    EXPECT_EQ(files_.ReadFile("out.tle"), c.written) << c.minutes;
  }
}

// Each refusal is one line on the standard error, status 2, before the dialogue and
// with no file touched: on the command line, or once the --from set is read.
TEST_F(SlipRunTest, SlipsThatCannotBeMadeAreUsageErrors) {
  const struct {
    std::vector<const char*> arguments;
    std::string error;
  } cases[] = {
      {{"--slip", "60"}, "orbwrite: --slip needs --from (orbwrite --help lists the options)\n"},
      {{"--from", "iss.tle", "--slip", "1e3"},
       "orbwrite: --slip takes minutes as a signed decimal (37.5, -1440), not '1e3' (orbwrite --help lists the "
       "options)\n"},
      {{"--from", "iss.tle", "--slip=", "-o", "out.tle"},
       "orbwrite: --slip takes minutes as a signed decimal (37.5, -1440), not '' (orbwrite --help lists the "
       "options)\n"},
      // 2008 day 264, and 53.2 years back or 49.5 on: past 1957-2056.
      {{"--from", "iss.tle", "--slip", "-28000000", "-o", "out.tle"},
       "orbwrite: --slip -28000000 moves the epoch 08264.51782528 out of the years 1957-2056\n"},
      {{"--from", "iss.tle", "--slip=+26000000", "-o", "out.tle"},
       "orbwrite: --slip +26000000 moves the epoch 08264.51782528 out of the years 1957-2056\n"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"orbwrite"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine commandLine = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    ScriptedPlatform platform(std::string(16, '\n'));
    int status = 0;
    std::string error;
    if (commandLine.refusal) {
      status = commandLine.refusal->exitStatus;
      error = "orbwrite: " + commandLine.refusal->message + "\n";
    } else {
      status = Run(platform, commandLine.options);
      error = platform.errorOutput;
    }
    EXPECT_EQ(status, 2) << c.error;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(platform.output, "") << c.error;
    EXPECT_FALSE(files_.Exists("out.tle")) << c.error;
  }
}

}  // namespace
}  // namespace orbwrite
