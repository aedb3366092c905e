// The program on a real pseudo-terminal: the break and the key-press step, a normal
// end, the terminal's modes put back at every end, signals included, redirected
// input shown on the terminal, and a set kept with Enter at every prompt.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "testing/pty_session.h"
#include "testing/signal_delivery.h"

namespace orbwrite {
namespace {

// An empty folder for one run of the program, removed again at the end (it must
// be empty again then: a test takes out the file it had written).
struct TemporaryFolder {
  TemporaryFolder() {
    char name[] = "/tmp/orbwrite-pty-XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    path = name;
  }
  ~TemporaryFolder() { EXPECT_EQ(::rmdir(path.c_str()), 0) << "a file was left in " << path; }
  // The file's bytes; the file is removed.
  std::string TakeFile(const std::string& name) const {
    const std::string file = path + "/" + name;
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(stream), {});
    ::unlink(file.c_str());
    return bytes;
  }
  std::string path;
};

// A file the program finds in its folder, the arguments it is started with, and the
// locale it runs in (LANG alone; none given: the test's own environment).
struct ProgramStart {
  std::string fileName;
  std::string fileBytes;
  std::vector<std::string> arguments;
  std::string lang{};
};

// The program started on a new pseudo-terminal in a folder of its own. With an
// `input` descriptor, that is its standard input instead of the terminal.
class ProgramSession : private TemporaryFolder, public PtySession {
 public:
  explicit ProgramSession(int input = -1, ProgramStart start = {})
      : PtySession([this, input, start] { return StartProgram(input, start); }) {}
  using TemporaryFolder::TakeFile;

 private:
  int StartProgram(int input, const ProgramStart& start) {
    if (::chdir(path.c_str()) != 0) return 122;
    if (input >= 0 && (::dup2(input, STDIN_FILENO) < 0 || ::close(input) != 0)) return 122;
    if (!start.fileName.empty()) {
      const int file = ::open(start.fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (file < 0 || ::write(file, start.fileBytes.data(), start.fileBytes.size()) !=
                          static_cast<ssize_t>(start.fileBytes.size())) {
        return 122;
      }
      ::close(file);
    }
    if (!start.lang.empty()) {
      ::unsetenv("LC_ALL");
      ::unsetenv("LC_CTYPE");
      ::setenv("LANG", start.lang.c_str(), 1);
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::vector<char*> arguments{const_cast<char*>(ORBWRITE_BINARY)};
    for (const std::string& argument : start.arguments) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ::execv(ORBWRITE_BINARY, arguments.data());
    return 123;
  }
};

constexpr char kWorkedLines[] =
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";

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

// Answers every prompt with Enter until the file-name prompt, which gets `fileName`.
void AnswerUpToTheFileName(PtySession& session, std::string_view fileName) {
  std::size_t position = 0;
  for (int prompts = 0; prompts < 40; ++prompts) {
    position = WaitForPrompt(session, position);
    ASSERT_NE(position, std::string::npos) << session.output;
    if (session.output.rfind("Enter FILENAME", position) != std::string::npos) break;
    session.Send("\r");
  }
  session.Send(fileName);
  session.Send("\r");
}

TEST(TerminalPtyTest, ProgramCtrlCAtTheKeyPressStepIsTheKey) {
  // Ctrl+C is a key there, not a signal, from the message on: during the pause and
  // during the wait the status stays that of the break, 0. The break comes at the first
  // answer, or at the second chance a refused file name gets.
  for (const bool atSecondChance : {false, true}) {
    ProgramSession session;
    const termios before = session.initialModes;
    if (atSecondChance) {
      AnswerUpToTheFileName(session, "no-such-folder/out.tle");
      ASSERT_TRUE(session.WaitForText("Path not found")) << session.output;
      ASSERT_TRUE(session.WaitForText("Enter FILENAME for 2-Line Elements:  no-such-folder/out.tle",
                                      session.output.find("Path not found")))
          << session.output;
      session.Send("\x03");
      ASSERT_TRUE(session.WaitForText("no-such-folder/out.tle*Break*")) << session.output;
    } else {
      ASSERT_NE(WaitForPrompt(session, 0), std::string::npos) << session.output;
      session.Send("ab\x03");
      ASSERT_TRUE(session.WaitForText("ab*Break*")) << session.output;
    }
    ASSERT_TRUE(session.WaitForText("\r\nPress any key to return to system")) << session.output;
    session.Send("\x03");
    const int status = session.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << atSecondChance << " " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << atSecondChance;
    // Nothing after the message but its line end (CR LF, through the terminal's own
    // LF to CR LF once raw mode is left).
    const std::size_t message = session.output.rfind("Press any key to return to system");
    const std::string after = session.output.substr(message + 33);
    EXPECT_TRUE(after == "\r\n" || after == "\r\r\n") << atSecondChance << " " << session.output;
    EXPECT_TRUE(SameModes(session.Modes(), before)) << atSecondChance;
  }
}

// Typed at the terminal, with mistakes: a doubtful answer kept with Enter and one
// corrected, an Overflow at entry, a drag term without a field found by the summary, a
// value too wide for line 2 found after it, a bad file name and a missing folder. Each is asked again with the answer in the
// editor (Ctrl+U erases it), and nothing typed is lost: the file is written.
// Waits for each line of `lines` in turn from `position` on, however the terminal ends
// lines (CR LF, or CR CR LF outside raw mode); `position` moves behind the last.
bool WaitForLines(PtySession& session, std::size_t& position, std::string_view lines) {
  for (std::size_t start = 0; start <= lines.size();) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    const std::string_view line = lines.substr(start, end - start);
    if (!session.WaitForText(line, position)) return false;
    position = session.output.find(line, position) + line.size();
    start = end + 1;
  }
  return true;
}

TEST(TerminalPtyTest, ProgramAsksAgainWhatAnAnswerGotWrong) {
  const struct {
    const char* shown;   // awaited before the keys are sent, line by line
    const char* keys;
  } steps[] = {
      {"Enter Satellite Name (15 chars max):      ", "TESTSAT 1 EXTRA LONG\r"},
      {"Satellite Name: read as \"TESTSAT 1 EXTRA\" (\" LONG\" cut off).\n"
       "Enter Satellite Name (15 chars max):      TESTSAT 1 EXTRA LONG", "\r"},
      {"Enter NORAD Number (NNNNN):               ", "25544\r"},
      {"Enter IAU Designation (8 chars max):      ", "98067A\r"},
      {"Enter Epoch Time (YYDDD.TTTTTTTT):        ", "95123.45678901\r"},
      {"Enter Element Set Number (NNN):           ", "99999\r"},
      {"Element Set Number: Overflow\r\nEnter Element Set Number (NNN):           99999",
       "\x15" "123\r"},
      {"Enter Inclination (DDD.DDDD):             ", "51,6416\r"},
      {"Inclination: read as 51 (\",6416\" not used); Enter takes 51.6416, Up brings back \"51,6416\".\n"
       "Enter Inclination (DDD.DDDD):             51.6416", "\r"},
      {"Enter RA of Ascend Node (DDD.DDDD):       ", "247.4619\r"},
      {"Enter Eccentricity (.NNNNNNN):            ", "0006703\r"},
      {"Eccentricity: read as 6703 (expected 0 to below 1; \"0006703\" means .0006703); "
       "Enter takes .0006703, Up brings back \"0006703\".\n"
       "Enter Eccentricity (.NNNNNNN):            .0006703", "\x1b[A\r"},   // Up, Enter: as typed
      {"Enter Arg of Perigee (DDD.DDDD):          ", "130.536\r"},
      {"Enter Mean Anomaly (DDD.DDDD):            ", "325.0288\r"},
      {"Enter Mean Motion (NN.NNNNNNNN):          ", "15.72125391\r"},
      {"Enter Epoch Rev/Orbit (NNN):              ", "563\r"},
      {"Enter NDOT2 Drag/Decay (.NNNNNNNN):       ", ".00012345\r"},
      {"Enter NDDOT6 Drag (NNNNN-N):              ", "\r"},
      {"Enter BSTAR (NNNNN-N):                    ", "10000+10\r"},
      {"BSTAR: read as 1000000000 (\"+\" not used; expected between -1 and 1).\n"
       "Enter BSTAR (NNNNN-N):                    10000+10", "\r"},
      {"NDDOT6 Drag (NNNNN-N):                    00000-0\n\n"
       "BSTAR: Overflow (too wide for its columns in line 1 or 2)\n"
       "Enter BSTAR (NNNNN-N):                    10000+10", "\x15" "12345-4\r"},
      {"Eccentricity: Overflow (too wide for its columns in line 1 or 2)\n"
       "Enter Eccentricity (.NNNNNNN):            0006703", "\x15.0006703\r"},
      {"Enter writes the set; an answer's number (1-15) and Enter changes it:  ", "\r"},
      {"Enter FILENAME for 2-Line Elements:  ", "bad*name\r"},
      {"Bad file name\r\nEnter FILENAME for 2-Line Elements:  bad*name",
       "\x15no-such-folder/out.tle\r"},
      {"Path not found\r\nEnter FILENAME for 2-Line Elements:  no-such-folder/out.tle",
       "\x15out.tle\r"},
  };
  ProgramSession session;
  std::size_t position = 0;
  for (const auto& step : steps) {
    ASSERT_TRUE(WaitForLines(session, position, step.shown)) << step.shown << "\n" << session.output;
    session.Send(step.keys);
  }
  ASSERT_TRUE(WaitForLines(session, position, "Written to new file out.tle.\n")) << session.output;
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The summary and the lines come again after the field asked again.
  const std::size_t again = session.output.find("Eccentricity: Overflow");
  EXPECT_NE(session.output.find("Eccentricity (.NNNNNNN):", again + 30), std::string::npos);
  std::size_t lines = again;
  EXPECT_TRUE(WaitForLines(session, lines, "\nTESTSAT 1 EXTRA\n1 25544U 98067A   95123.45678901  "
                                           ".00012345  00000-0  01234-3 0  1237\n2 25544  51.6416 "
                                           "247.4619 0006703 130.5360 325.0288 15.72125391  5630"))
      << session.output;
  EXPECT_EQ(session.TakeFile("out.tle"), std::string("TESTSAT 1 EXTRA\r\n") + kWorkedLines);
}

// With --heights the perigee and apogee heights are asked 8th and 11th; an apogee
// below the perigee is asked again with the answer in the editor, and the summary of
// the set is followed by the heights its lines stand for.
TEST(TerminalPtyTest, ProgramWithHeightsAsksThemInPlaceOfTheEccentricityAndTheMeanMotion) {
  const struct {
    const char* shown;   // awaited before the keys are sent, line by line
    const char* keys;
  } steps[] = {
      {"Enter Satellite Name (15 chars max):      ", "TESTSAT 1\r"},
      {"Enter NORAD Number (NNNNN):               ", "25544\r"},
      {"Enter IAU Designation (8 chars max):      ", "98067A\r"},
      {"Enter Epoch Time (YYDDD.TTTTTTTT):        ", "95123.45678901\r"},
      {"Enter Element Set Number (NNN):           ", "123\r"},
      {"Enter Inclination (DDD.DDDD):             ", "51.6416\r"},
      {"Enter RA of Ascend Node (DDD.DDDD):       ", "247.4619\r"},
      {"Enter Perigee Height (km):                ", "500\r"},
      {"Enter Arg of Perigee (DDD.DDDD):          ", "130.536\r"},
      {"Enter Mean Anomaly (DDD.DDDD):            ", "325.0288\r"},
      {"Enter Apogee Height (km):                 ", "480\r"},
      {"Apogee Height: below the perigee height\r\nEnter Apogee Height (km):                 480", "\r"},
      {"Apogee Height: below the perigee height\r\nEnter Apogee Height (km):                 480",
       "\x15" "520\r"},
      {"Enter Epoch Rev/Orbit (NNN):              ", "563\r"},
      {"Enter NDOT2 Drag/Decay (.NNNNNNNN):       ", ".00012345\r"},
      {"Enter NDDOT6 Drag (NNNNN-N):              ", "\r"},
      {"Enter BSTAR (NNNNN-N):                    ", "12345-4\r"},
      {"Eccentricity (.NNNNNNN):                  .0014518\n"
       "Mean Motion (NN.NNNNNNNN):                 15.18789059\n",
       ""},
      {"BSTAR (NNNNN-N):                          01234-3\n"
       "Heights: perigee 500.000 km, apogee 520.000 km (SGP4, above 6378.135 km)\n"
       "\n"
       "TESTSAT 1\n",
       ""},
      {"Enter writes the set; an answer's number (1-15) and Enter changes it:  ", "\r"},
      {"Enter FILENAME for 2-Line Elements:  ", "out.tle\r"},
  };
  ProgramSession session(-1, {"", "", {"--heights"}});
  std::size_t position = 0;
  for (const auto& step : steps) {
    ASSERT_TRUE(WaitForLines(session, position, step.shown)) << step.shown << "\n" << session.output;
    session.Send(step.keys);
  }
  ASSERT_TRUE(WaitForLines(session, position, "Written to new file out.tle.\n")) << session.output;
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.TakeFile("out.tle"),
            "TESTSAT 1\r\n"
            "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
            "2 25544  51.6416 247.4619 0014518 130.5360 325.0288 15.18789059  5630\r\n");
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

// A name typed in UTF-8 at the name prompt: shown whole, in the summary and the title
// line too, when the locale's character set is UTF-8; under LANG=C each byte from 128
// to 159 is a "?", as an 8-bit terminal needs. The file gets the name's bytes either way.
TEST(TerminalPtyTest, ProgramShowsAUtf8NameWholeUnderAUtf8Locale) {
  const std::string name = "\xc4\x80\xc4\x92\xc4\xaa \xc7\x84";
  struct Case {
    const char* lang;
    std::string shown;
  };
  const Case cases[] = {{"C.UTF-8", name}, {"en_US.utf8", name}, {"C", "\xc4?\xc4?\xc4\xaa \xc7?"}};
  for (const Case& c : cases) {
    ProgramSession session(-1, {"", "", {}, c.lang});
    // The worked example with the name, Enter at the summary's question, the file name.
    std::size_t position = 0;
    for (const std::string& answer :
         {name, std::string("25544"), std::string("98067A"), std::string("95123.45678901"), std::string("123"),
          std::string("51.6416"), std::string("247.4619"), std::string(".0006703"), std::string("130.536"),
          std::string("325.0288"), std::string("15.72125391"), std::string("563"), std::string(".00012345"),
          std::string(), std::string("12345-4"), std::string(), std::string("out.tle")}) {
      position = WaitForPrompt(session, position);
      ASSERT_NE(position, std::string::npos) << c.lang << ": " << session.output;
      session.Send(answer + "\r");
    }
    std::size_t shown = 0;
    EXPECT_TRUE(WaitForLines(session, shown,
                             "Satellite Name (15 chars max):            " + c.shown + "\n"
                             "NORAD Number (NNNNN):                     25544\n"))
        << c.lang << ": " << session.output;
    EXPECT_TRUE(WaitForLines(session, shown, "\n" + c.shown + "\n1 25544U 98067A   95123.45678901"))
        << c.lang << ": " << session.output;
    const int status = session.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.lang;
    EXPECT_EQ(session.TakeFile("out.tle"), name + "\r\n" + kWorkedLines) << c.lang;
  }
}

// With --from and --add every prompt starts from the set, the file-name prompt from
// the file it came from: Enter all through writes the set back where it stood.
TEST(TerminalPtyTest, ProgramFromASetKeepsItWithEnterAtEveryPrompt) {
  const std::string sets =
      "ISS (ZARYA)\r\n"
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
      "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n"
      "E SAT\r\n"
      "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990\r\n"
      "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340\r\n";
  ProgramSession session(-1, {"sets.tle", sets, {"--from", "sets.tle", "--sat", "e8493", "--add"}});
  AnswerUpToTheFileName(session, "");
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << session.output;
  EXPECT_NE(session.output.find("Enter Eccentricity (.NNNNNNN):            .1234567"), std::string::npos)
      << session.output;
  EXPECT_NE(session.output.find("Enter FILENAME for 2-Line Elements:  sets.tle"), std::string::npos);
  EXPECT_EQ(session.TakeFile("sets.tle"), sets);
}

// What is said of the starting set before the dialogue (the --sat note, a warning,
// what --slip moved) comes after the screen is cleared, where it can still be read;
// with --slip the prompts start from the moved set.
TEST(TerminalPtyTest, ProgramShowsWhatItSaysOfTheStartingSetAfterTheClearedScreen) {
  const std::string iss =
      "ISS (ZARYA)\r\n"
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
      "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n";
  const std::string bulletin = "NEWS OF THE DAY\r\n\r\n" + iss + "/EX\r\n";
  ProgramSession session(-1, {"iss.tle", bulletin, {"--from", "iss.tle", "--sat", "ISS", "--slip", "37.5"}});
  AnswerUpToTheFileName(session, "out.tle");
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << session.output;
  const std::size_t cleared = session.output.rfind("\x1b[2J");
  ASSERT_NE(cleared, std::string::npos) << session.output;
  for (const char* said : {"orbwrite: Moved by --slip 37.5: epoch 08264.54386695, node 256.8636",
                           "orbwrite: --sat ISS: chose 25544 ISS (ZARYA)", "lines of text that are no set skipped"}) {
    const std::size_t at = session.output.find(said);
    ASSERT_NE(at, std::string::npos) << said << "\n" << session.output;
    EXPECT_GT(at, cleared) << said << "\n" << session.output;
  }
  EXPECT_NE(session.output.find("Enter RA of Ascend Node (DDD.DDDD):       256.8636"), std::string::npos);
  EXPECT_NE(session.TakeFile("out.tle").find(" 08264.54386695 "), std::string::npos);
  EXPECT_EQ(session.TakeFile("iss.tle"), bulletin);
}

// A three-line set pasted at the first prompt, over an answer begun, then Enter at
// every prompt: the set's own lines are written. Bracketed paste is asked at each
// prompt and stopped after each; after Ctrl+C, stopped before the break's message.
TEST(TerminalPtyTest, ProgramTakesAPastedSetAndStopsBracketedPasteAtEveryEnd) {
  const std::string set =
      "ISS (ZARYA)\r\n"
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
      "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n";
  std::string pasted = set;
  pasted.erase(std::remove(pasted.begin(), pasted.end(), '\n'), pasted.end());   // as a terminal pastes: CR
  {
    ProgramSession session;
    ASSERT_NE(WaitForPrompt(session, 0), std::string::npos) << session.output;
    session.Send("ab");
    session.Send("\x1b[200~" + pasted.substr(0, 40));
    session.Send(pasted.substr(40) + "\x1b[201~");
    ASSERT_TRUE(session.WaitForText("Enter Satellite Name (15 chars max):      ISS (ZARYA)")) << session.output;
    // Every answer kept, the lines written, then the file's name: typed ahead.
    session.Send(std::string(16, '\r') + "out.tle\r");
    const int status = session.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << session.output;
    EXPECT_EQ(session.TakeFile("out.tle"), set);
    const std::string& shown = session.output;
    std::size_t asked = 0, stopped = 0;
    for (std::size_t at = shown.find("\x1b[?2004"); at != std::string::npos; at = shown.find("\x1b[?2004", at + 1)) {
      (shown[at + 7] == 'h' ? asked : stopped) += 1;
      EXPECT_EQ(shown[at + 7], asked > stopped ? 'h' : 'l') << "asked and stopped in turn";
    }
    EXPECT_EQ(asked, stopped);
    EXPECT_GT(asked, 17u) << "at each prompt";
  }
  {
    ProgramSession session;
    ASSERT_NE(WaitForPrompt(session, 0), std::string::npos) << session.output;
    session.Send("ab\x03");
    ASSERT_TRUE(session.WaitForText("Press any key to return to system")) << session.output;
    session.Send("\x03");   // a key even while typed ahead
    ASSERT_TRUE(WIFEXITED(session.WaitForExit()));
    const std::string& shown = session.output;
    EXPECT_LT(shown.rfind("\x1b[?2004l"), shown.find("Press any key")) << shown;
    EXPECT_LT(shown.rfind("\x1b[?2004h"), shown.rfind("\x1b[?2004l")) << shown;
  }
}

using testing::SignalReachesAHandler;

TEST(TerminalPtyTest, EndingSignalsWhileEditingRestoreTheTerminal) {
  std::vector<int> signals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                              SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR, SIGTRAP, SIGABRT, SIGSEGV,
                              SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGIO, SIGSTKFLT, SIGRTMIN + 3};
  if (SignalReachesAHandler(SIGRTMAX)) signals.push_back(SIGRTMAX);
  for (const int signalNumber : signals) {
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
    // Bracketed paste, asked while the answer was edited, stopped last (an emulator
    // may print its own line about the signal after the program's output).
    const std::size_t lastMode = session.output.rfind("\x1b[?2004");
    ASSERT_NE(lastMode, std::string::npos) << strsignal(signalNumber);
    EXPECT_EQ(session.output.compare(lastMode, 8, "\x1b[?2004l"), 0) << strsignal(signalNumber);
    EXPECT_NE(session.output.find("\x1b[?2004h"), std::string::npos) << strsignal(signalNumber);
  }
}

// The fifteen answers of the worked example with a satellite name that holds ESC ] 2 ;
// ... BEL (an xterm's window title) and 155 (CSI), then the file name.
constexpr char kAnswersWithControlBytes[] =
    "A\x1b]2;x\a\x9b\n25544\n98067A\n95123.45678901\n123\n51.6416\n247.4619\n.0006703\n"
    "130.536\n325.0288\n15.72125391\n563\n.00012345\n\n12345-4\nout.tle\n";

// A pipe that gives the program its standard input.
struct InputPipe {
  InputPipe() {
    if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
  }
  ~InputPipe() {
    ::close(ends[0]);
    CloseWriteEnd();
  }
  void Write(std::string_view bytes) const {
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriteEnd() {
    if (ends[1] >= 0) ::close(ends[1]);
    ends[1] = -1;
  }
  int ends[2];
};

TEST(TerminalPtyTest, ProgramShowsControlBytesOfRedirectedAnswersAsQuestionMarks) {
  InputPipe input;
  input.Write(kAnswersWithControlBytes);
  input.CloseWriteEnd();
  ProgramSession session(input.ends[0]);
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The echo, the summary row and the title line each show "A?]2;x??"; the only
  // ESC on the screen is the program's own clearing, and neither BEL nor 155 is there.
  const std::string& shown = session.output;
  EXPECT_NE(shown.find("Enter Satellite Name (15 chars max):      A?]2;x??\r"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Satellite Name (15 chars max):            A?]2;x??       \r"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\nA?]2;x??\r"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x1b'), 0u);
  EXPECT_EQ(shown.find('\x1b', 1), 3u);
  EXPECT_EQ(shown.find('\x1b', 4), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\a'), std::string::npos);
  EXPECT_EQ(shown.find('\x9b'), std::string::npos);
  EXPECT_EQ(session.TakeFile("out.tle"), std::string("A\x1b]2;x\a\x9b\r\n") + kWorkedLines);
}

TEST(TerminalPtyTest, ProgramWaitsForANonBlockingInput) {
  // The input was left non-blocking (O_NONBLOCK on the pipe) and its bytes come late:
  // "no byte yet" is waited for, and only the real end would end the input.
  InputPipe input;
  ASSERT_EQ(::fcntl(input.ends[0], F_SETFL, O_NONBLOCK), 0);
  ProgramSession session(input.ends[0]);
  ASSERT_NE(WaitForPrompt(session, 0), std::string::npos) << session.output;
  const std::string answers = kAnswersWithControlBytes;
  const std::size_t firstEight = answers.find(".0006703\n") + 9;
  input.Write(answers.substr(0, firstEight));
  ASSERT_TRUE(session.WaitForText("Enter Arg of Perigee")) << session.output;
  input.Write(answers.substr(firstEight));
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << session.output;
  EXPECT_EQ(session.TakeFile("out.tle"), std::string("A\x1b]2;x\a\x9b\r\n") + kWorkedLines);
}

TEST(TerminalPtyTest, UnknownArgumentShowsItsControlBytesAsQuestionMarksOnATerminal) {
  PtySession session([] {
    ::execl(ORBWRITE_BINARY, ORBWRITE_BINARY, "\x1b]0;owned\a\x9b", static_cast<char*>(nullptr));
    return 123;
  });
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(session.output,
            "orbwrite: unknown argument '?]0;owned?" "?' (orbwrite --help lists the options)\r\n");
}

// --list on a terminal: the tabs between the fields stay tabs, and a name's control
// bytes are shown as "?".
TEST(TerminalPtyTest, ListOnATerminalKeepsItsTabs) {
  const std::string sets =
      "NOAA\x1b]0;x\a15\n"
      "1 25338U 98030A   24001.50000000  .00000100  00000-0  60000-4 0  9994\n"
      "2 25338  98.5000 100.0000 0010000 100.0000 260.0000 14.26000000 10000\n";
  ProgramSession session(-1, {"sets.tle", sets, {"--list", "sets.tle"}});
  const int status = session.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.output, "25338\tNOAA?]0;x?15\t24001.50000000\r\n");
  EXPECT_EQ(session.TakeFile("sets.tle"), sets);
}

}  // namespace
}  // namespace orbwrite
