// Redirected runs of the real binary: the whole transcript, the output file and the
// ways a run ends.

#include <fcntl.h>
#include <linux/capability.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program/version.h"
#include "testing/binary_runner.h"
#include "testing/known_sets.h"

namespace orbwrite {
namespace {

using testing::BinaryRun;
using testing::RunBinary;
using testing::ScratchFolder;

constexpr std::string_view kLine1 =
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237";
constexpr std::string_view kLine2 =
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630";
constexpr std::string_view kWorkedFile =
    "TESTSAT 1\r\n"
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";

constexpr std::string_view kFilePrompt = "Enter FILENAME for 2-Line Elements:  ";

std::string Lines(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// What a run of the worked example shows before its file-name prompt.
std::string WorkedTranscriptBeforeFileName() {
  return Lines({
      "ORBWRITE - writes NORAD two-line element sets. Free software, no warranty.",
      "          by the ORBWRITE developers",
      "          Version " ORBWRITE_VERSION " ",
      "",
      "Enter 2-LINE ELEMENTS",
      "",
      "Enter the required data as prompted. Most essential data is",
      "so-called Keplerian Orbital Data available to amateur radio",
      "enthusiasts. Other data may be inserted if available or may",
      "be omitted if not. Accuracy may be affected, see documentation.",
      "",
      "Enter Satellite Name (15 chars max):      TESTSAT 1",
      "Enter NORAD Number (NNNNN):               25544",
      "Enter IAU Designation (8 chars max):      98067A",
      "Enter Epoch Time (YYDDD.TTTTTTTT):        95123.45678901",
      "Enter Element Set Number (NNN):           123",
      "Enter Inclination (DDD.DDDD):             51.6416",
      "Enter RA of Ascend Node (DDD.DDDD):       247.4619",
      "Enter Eccentricity (.NNNNNNN):            .0006703",
      "Enter Arg of Perigee (DDD.DDDD):          130.536",
      "Enter Mean Anomaly (DDD.DDDD):            325.0288",
      "Enter Mean Motion (NN.NNNNNNNN):          15.72125391",
      "Enter Epoch Rev/Orbit (NNN):              563",
      "Enter NDOT2 Drag/Decay (.NNNNNNNN):       .00012345",
      "Enter NDDOT6 Drag (NNNNN-N):              ",
      "Enter BSTAR (NNNNN-N):                    12345-4",
      "",
      "Satellite Name (15 chars max):            TESTSAT 1      ",
      "NORAD Number (NNNNN):                     25544",
      "IAU Designation (8 chars max):            98067A  ",
      "Epoch Time (YYDDD.TTTTTTTT):              95123.45678901",
      "Element Set Number (NNN):                  123 ",
      "Inclination (DDD.DDDD):                    51.6416",
      "RA of Ascend Node (DDD.DDDD):             247.4619",
      "Eccentricity (.NNNNNNN):                  .0006703",
      "Arg of Perigee (DDD.DDDD):                130.5360",
      "Mean Anomaly (DDD.DDDD):                  325.0288",
      "Mean Motion (NN.NNNNNNNN):                 15.72125391",
      "Epoch Rev/Orbit (NNN):                     563 ",
      "NDOT2 Drag/Decay (.NNNNNNNN):             .00012345",
      "NDDOT6 Drag (NNNNN-N):                    00000-0",
      "BSTAR (NNNNN-N):                          01234-3",
      "",
      "TESTSAT 1",
      kLine1,
      kLine2,
      "",
  });
}

// A run of the worked example that answers the file-name prompt with `fileAnswers`.
BinaryRun RunWorked(const ScratchFolder& folder, std::string_view fileAnswers) {
  return RunBinary(folder, std::string(kWorkedAnswerLines) + std::string(fileAnswers));
}

// The part of the transcript from the first file-name prompt on.
std::string FromFilePrompt(const BinaryRun& run) {
  const std::size_t start = run.transcript.find(kFilePrompt);
  return start == std::string::npos ? "(no file-name prompt) " + run.transcript
                                    : run.transcript.substr(start);
}

TEST(RunBinaryTest, WholeRunShowsEverythingAndWritesTheThreeLines) {
  ScratchFolder folder;
  const BinaryRun run = RunWorked(folder, "iss.tle\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.transcript, WorkedTranscriptBeforeFileName() + Lines({"Enter FILENAME for 2-Line Elements:  iss.tle"}));
  EXPECT_EQ(folder.Read("iss.tle"), kWorkedFile);
}

// The worked example's answers, some replaced (prompt numbers from 0), one line each.
std::string WorkedAnswersWith(const std::vector<std::pair<std::size_t, std::string_view>>& replaced) {
  std::vector<std::string> answers;
  for (std::size_t start = 0; start < kWorkedAnswerLines.size();) {
    const std::size_t end = kWorkedAnswerLines.find('\n', start);
    answers.emplace_back(kWorkedAnswerLines.substr(start, end - start));
    start = end + 1;
  }
  for (const auto& [prompt, answer] : replaced) answers[prompt] = answer;
  std::string typed;
  for (const std::string& answer : answers) typed += answer + "\n";
  return typed;
}

// A catalogue number past 99999, negative drag terms and a revolution number past
// 99999 still give two lines of 69 characters: the number in its Alpha-5 form, each
// sign in the blank column before its field, the revolutions modulo 100000.
TEST(RunBinaryTest, AlphaFiveNumberNegativeDragAndRolloverKeepTheColumns) {
  constexpr std::string_view kFile =
      "TESTSAT 1\r\n"
      "1 E8493U 98067A   95123.45678901  .00012345 -02346-5 -01161-3 0  1232\r\n"
      "2 E8493  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391234560\r\n";
  for (std::string_view norad : {"E8493", " e8493 ", "148493"}) {
    ScratchFolder folder;
    const BinaryRun run = RunBinary(
        folder, WorkedAnswersWith({{1, norad}, {11, "123456"}, {13, "- 23456-6"}, {14, "-11606-4"}}) + "set.tle\n");
    SCOPED_TRACE(norad);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(folder.Read("set.tle"), kFile);
    // The summary shows the numbers themselves, and each sign before its field.
    for (const char* row : {"NORAD Number (NNNNN):                     148493\r\n",
                            "Epoch Rev/Orbit (NNN):                     123456 \r\n",
                            "NDDOT6 Drag (NNNNN-N):                    -02346-5\r\n",
                            "BSTAR (NNNNN-N):                          -01161-3\r\n"}) {
      EXPECT_NE(run.transcript.find(row), std::string::npos) << row << run.transcript;
    }
  }
}

// Values without a field of their width end the run with "Overflow": a drag term while
// the summary shows it, any other field after the summary; nothing is written.
TEST(RunBinaryTest, AValueTooWideForItsColumnsEndsTheRunWithOverflow) {
  constexpr std::string_view kSummaryEnd =
      "NDDOT6 Drag (NNNNN-N):                    00000-0\r\n"
      "BSTAR (NNNNN-N):                          01234-3\r\n";
  const struct {
    std::size_t prompt;
    std::string_view answer;
    std::string_view tail;   // how the transcript ends
  } cases[] = {
      {1, "340000", "\r\nOverflow in module ORBWRITE at address 0006:000F\r\n"},
      {1, "-1", "\r\nOverflow in module ORBWRITE at address 0006:000F\r\n"},
      {11, "-10000", "\r\nOverflow in module ORBWRITE at address 0006:000F\r\n"},
      {14, "1000010",
       "NDDOT6 Drag (NNNNN-N):                    00000-0\r\n"
       "\r\n"
       "Overflow in module ORBWRITE at address 0005:000F\r\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const BinaryRun run = RunBinary(folder, WorkedAnswersWith({{c.prompt, c.answer}}) + "set.tle\n");
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(run.exitStatus, 255);
    const std::string expectedEnd = c.prompt == 14 ? std::string(c.tail) : std::string(kSummaryEnd) + std::string(c.tail);
    EXPECT_TRUE(run.transcript.ends_with(expectedEnd)) << run.transcript;
    EXPECT_EQ(run.transcript.find("Enter FILENAME"), std::string::npos);
    EXPECT_EQ(folder.FileCount(), 0u);
  }
}

TEST(RunBinaryTest, EmptyFileNameEndsNormallyWithoutAFile) {
  ScratchFolder folder;
  const BinaryRun run = RunWorked(folder, "\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.transcript, WorkedTranscriptBeforeFileName() + Lines({kFilePrompt}));
  EXPECT_EQ(folder.FileCount(), 0u);
}

TEST(RunBinaryTest, FileNameAnswersGiveOneItemOrRedoFromStart) {
  struct Case {
    const char* answers;      // the file-name answers typed
    const char* writtenName;  // the file written, or "" when none is
    int redoCount;            // how many times "Redo from start" is shown
  };
  const Case cases[] = {
      {"   \n", "", 0},
      {"\"\"\n", "", 0},
      {"a,b\n\n", "", 1},
      {"\"a,b\"\n", "a,b", 0},
      {"\"x\" y\n\n", "", 1},
      {"\"x\"   \n", "x", 0},
      {"\"open name\n", "open name", 0},
      {"   out.tle   \n", "out.tle", 0},
      {"\"  kept  \"\n", "  kept  ", 0},
      {"with blank\n", "with blank", 0},
      {"a,b\n\"c\" d\nfinal\n", "final", 2},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const BinaryRun run = RunWorked(folder, c.answers);
    SCOPED_TRACE(c.answers);
    EXPECT_EQ(run.exitStatus, 0);
    const std::string tail = FromFilePrompt(run);
    std::size_t redos = 0;
    for (std::size_t at = tail.find("\r\n\r\nRedo from start\r\nEnter FILENAME"); at != std::string::npos;
         at = tail.find("\r\n\r\nRedo from start\r\nEnter FILENAME", at + 1)) {
      ++redos;
    }
    EXPECT_EQ(redos, static_cast<std::size_t>(c.redoCount)) << tail;
    if (*c.writtenName) {
      EXPECT_EQ(folder.FileCount(), 1u);
      EXPECT_EQ(folder.Read(c.writtenName), kWorkedFile);
    } else {
      EXPECT_EQ(folder.FileCount(), 0u);
    }
  }
}

// The title line is the typed name cut to 15 characters, its first byte upper-cased,
// trailing blanks dropped.
TEST(RunBinaryTest, TheTitleLineComesFromTheTypedName) {
  struct Case {
    std::string name;
    std::string titleLine;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"  lead blanks", "  lead blanks"},
      {"cubesat one and more words", "Cubesat one and"},
      {"\x82toile", "\x90toile"},
      {"\x98psilon", "Ypsilon"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    std::string answers(kWorkedAnswerLines);
    answers.replace(0, answers.find('\n'), c.name);
    const BinaryRun run = RunBinary(folder, answers + "set.tle\n");
    EXPECT_EQ(run.exitStatus, 0);
    const std::string contents = folder.Read("set.tle");
    EXPECT_EQ(contents.substr(0, contents.find("\r\n")), c.titleLine) << c.name;
    EXPECT_EQ(contents.substr(contents.find("\r\n")), std::string(kWorkedFile.substr(kWorkedFile.find("\r\n"))));
  }
}

TEST(RunBinaryTest, ReplacesALongerExistingFile) {
  ScratchFolder folder;
  folder.Write("old.tle", std::string(5000, 'x'));
  const BinaryRun run = RunWorked(folder, "old.tle\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(folder.Read("old.tle"), kWorkedFile);
}

TEST(RunBinaryTest, LineEndsCrCrLfAndLfAllEndAnAnswer) {
  for (std::string_view lineEnd : {"\r", "\r\n", "\n"}) {
    std::string input;
    for (char c : kWorkedAnswerLines) {
      if (c == '\n') input.append(lineEnd);
      else input.push_back(c);
    }
    input.append("out.tle");
    input.append(lineEnd);
    ScratchFolder folder;
    const BinaryRun run = RunBinary(folder, input);
    SCOPED_TRACE(::testing::PrintToString(std::string(lineEnd)));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.transcript, WorkedTranscriptBeforeFileName() + Lines({"Enter FILENAME for 2-Line Elements:  out.tle"}));
    EXPECT_EQ(folder.Read("out.tle"), kWorkedFile);
  }
}

// An answer is cut at 255 characters, each byte past them a bell: the standard output
// and the file are those of the answer's first 255 characters (the line naming the cut
// goes to the standard error only).
TEST(RunBinaryTest, The256thCharacterIsRefusedWithTheBell) {
  const std::string epoch = "95123.45678901" + std::string(286, ' ');
  std::string answers(kWorkedAnswerLines);
  answers.replace(answers.find("95123.45678901"), 14, epoch);
  ScratchFolder folder;
  const BinaryRun run = RunBinary(folder, answers + "out.tle\n");
  EXPECT_EQ(run.exitStatus, 0);
  std::string transcript = WorkedTranscriptBeforeFileName();
  transcript.replace(transcript.find("95123.45678901"), 14, epoch.substr(0, 255) + std::string(45, '\a'));
  EXPECT_EQ(run.transcript, transcript + Lines({"Enter FILENAME for 2-Line Elements:  out.tle"}));
  EXPECT_EQ(folder.Read("out.tle"), kWorkedFile);
}

TEST(RunBinaryTest, TabGivesBlanksToTheNextMultipleOfEight) {
  ScratchFolder folder;
  const BinaryRun run = RunWorked(folder, "\"ab\tc\t\"\n");
  EXPECT_EQ(run.exitStatus, 0);
  // The quotation mark counts: the first Tab fills up to 8 answer characters.
  EXPECT_EQ(FromFilePrompt(run), std::string(kFilePrompt) + "\"ab     c       \"\r\n");
  EXPECT_EQ(folder.Read("ab     c       "), kWorkedFile);
}

TEST(RunBinaryTest, CtrlCBreaksTheRunWithoutAFile) {
  ScratchFolder folder;
  const BinaryRun atFileName = RunWorked(folder, "name\x03more\n");
  EXPECT_EQ(atFileName.exitStatus, 0);
  EXPECT_EQ(FromFilePrompt(atFileName), std::string(kFilePrompt) + "name*Break*");
  EXPECT_EQ(folder.FileCount(), 0u);

  const BinaryRun atFirstPrompt = RunBinary(folder, "TEST\x03SAT\n");
  EXPECT_EQ(atFirstPrompt.exitStatus, 0);
  EXPECT_TRUE(atFirstPrompt.transcript.ends_with("Enter Satellite Name (15 chars max):      TEST*Break*"))
      << atFirstPrompt.transcript;
}

TEST(RunBinaryTest, InputThatEndsEarlyIsFatal) {
  ScratchFolder folder;
  // The answer the input ends in is complete; the next prompt finds nothing.
  const BinaryRun run = RunBinary(folder, "TESTSAT 1\n255");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_TRUE(run.transcript.ends_with(
      "Enter NORAD Number (NNNNN):               255\r\n"
      "Enter IAU Designation (8 chars max):      \r\n"
      "Input past end of file in module ORBWRITE at address 0003:0002\r\n"))
      << run.transcript;
  EXPECT_EQ(folder.FileCount(), 0u);
}

// Each refusal of the file system ends the run with its report and status 255.
TEST(RunBinaryTest, FileSystemRefusalsAreFatalWithTheirMessages) {
  struct Case {
    std::string name;
    const char* message;
  };
  const Case cases[] = {
      {"missing/out.tle", "Path not found"},
      {"plain/out.tle", "Path not found"},   // a path through a regular file
      {"folder", "Path/File access error"},
      {"star*.tle", "Bad file name"},
      {"what?.tle", "Bad file name"},
      {std::string("cut\0short", 9), "Bad file name"},
      {"bell\a.tle", "Bad file name"},
      {"\x1b]2;title\x1b\\", "Bad file name"},
      {"del\x7f", "Bad file name"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.Write("plain", "kept");
    std::filesystem::create_directory(folder / "folder");
    const BinaryRun run = RunWorked(folder, c.name + "\n");
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(FromFilePrompt(run), std::string(kFilePrompt) + c.name + "\r\n\r\n" + c.message +
                                       " in module ORBWRITE at address 000A:0010\r\n");
    EXPECT_EQ(folder.FileCount(), 2u) << "no file is created";
    EXPECT_EQ(folder.Read("plain"), "kept");
  }
}

std::string FatalTail(std::string_view name, std::string_view message) {
  return std::string(kFilePrompt) + std::string(name) + "\r\n\r\n" + std::string(message) +
         " in module ORBWRITE at address 000A:0010\r\n";
}

// A link keeps pointing at the file written; devices are written as they are.
TEST(RunBinaryTest, LinksAndDevicesKeepWhatTheyAre) {
  ScratchFolder folder;
  folder.Write("real.tle", "old");
  std::filesystem::create_symlink("real.tle", folder / "link.tle");
  const BinaryRun throughLink = RunWorked(folder, "link.tle\n");
  EXPECT_EQ(throughLink.exitStatus, 0);
  EXPECT_EQ(folder.Read("real.tle"), kWorkedFile);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.tle"));

  const std::string null = folder.CharacterDevice("null", 1, 3);
  const BinaryRun toNull = RunWorked(folder, null + "\n");
  EXPECT_EQ(toNull.exitStatus, 0);
  EXPECT_EQ(FromFilePrompt(toNull), std::string(kFilePrompt) + null + "\r\n");
  const std::string full = folder.CharacterDevice("full", 1, 7);
  const BinaryRun toFull = RunWorked(folder, full + "\n");
  EXPECT_EQ(toFull.exitStatus, 255);
  EXPECT_EQ(FromFilePrompt(toFull), FatalTail(full, "Disk full"));
  EXPECT_TRUE(std::filesystem::is_character_file(folder.path() / null));
  EXPECT_TRUE(std::filesystem::is_character_file(folder.path() / full));
  EXPECT_EQ(folder.FileCount(), 2u + (null == "null") + (full == "full"));
}

// `ulimit -f`: the write fails with "Disk full" (no kill by SIGXFSZ) and the old file
// stays as it was, replaced or written in place.
TEST(RunBinaryTest, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  ScratchFolder folder;
  folder.Write("old.tle", std::string(5000, 'x'));
  auto limitFilesTo100Bytes = [] {
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
  };
  for (const char* name : {"old.tle", "new.tle"}) {
    const BinaryRun run = RunBinary(folder, std::string(kWorkedAnswerLines) + name + "\n", nullptr, limitFilesTo100Bytes);
    EXPECT_EQ(run.exitStatus, 255) << name;
    EXPECT_EQ(FromFilePrompt(run), FatalTail(name, "Disk full"));
  }
  EXPECT_EQ(folder.Read("old.tle"), std::string(5000, 'x'));
  EXPECT_EQ(folder.FileCount(), 1u) << "no temporary or new file is left";

  // Written in place, a file refused its first byte keeps every old one.
  std::filesystem::create_hard_link(folder / "old.tle", folder / "linked.tle");
  auto limitFilesTo0Bytes = [] {
    const rlimit limit{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
  };
  const BinaryRun linked = RunBinary(folder, std::string(kWorkedAnswerLines) + "linked.tle\n", nullptr, limitFilesTo0Bytes);
  EXPECT_EQ(linked.exitStatus, 255);
  EXPECT_EQ(FromFilePrompt(linked), FatalTail("linked.tle", "Disk full"));
  EXPECT_EQ(folder.Read("linked.tle"), std::string(5000, 'x'));
}

// Run without the powers that let root write anywhere (the overrides of permission
// bits and of file ownership, dropped for good so that the binary starts without them
// too), the program meets permission bits as any user does. The build folder stays
// reachable, wherever it lies. A folder that lets no file be created has its writable
// files written in place; a file that may not be written is refused and kept; a
// writable file of another owner is written in place, so that it keeps its owner.
TEST(RunBinaryTest, FilesTheCopyCannotReplaceAreWrittenInPlace) {
  const bool root = ::geteuid() == 0;
  auto withoutOverrides = [] {
    if (::geteuid() != 0) return;
    for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_CHOWN}) {
      if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0) ::_exit(123);
    }
  };
  struct Case {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;      // 0: no such file
    const char* message;  // "" when written in place
  };
  const Case cases[] = {
      {"set.tle", 0555, 0666, ""},
      {"new.tle", 0555, 0, "Path/File access error"},
      {"locked.tle", 0777, 0444, "Path/File access error"},
      {"theirs.tle", 0777, 0666, ""},   // a file of nobody's, written by root
  };
  for (const Case& c : cases) {
    const bool ofAnotherOwner = c.name == std::string_view("theirs.tle");
    if (!root && ofAnotherOwner) continue;
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    if (c.fileMode != 0) {
      folder.Write(c.name, "old");
      ::chmod((folder / c.name).c_str(), c.fileMode);
      if (ofAnotherOwner) {
        ASSERT_EQ(::chown((folder / c.name).c_str(), 65534, 65534), 0);
      }
    }
    const ino_t before = folder.Inode(c.name);
    ::chmod(folder.path().c_str(), c.folderMode);
    const BinaryRun run = RunBinary(folder, std::string(kWorkedAnswerLines) + c.name + "\n", nullptr, withoutOverrides);
    ::chmod(folder.path().c_str(), 0700);
    if (*c.message) {
      EXPECT_EQ(run.exitStatus, 255);
      EXPECT_EQ(FromFilePrompt(run), FatalTail(c.name, c.message));
      EXPECT_EQ(folder.FileCount(), c.fileMode != 0 ? 1u : 0u);
      if (c.fileMode != 0) {
        EXPECT_EQ(folder.Read(c.name), "old");
      }
    } else {
      EXPECT_EQ(run.exitStatus, 0) << run.transcript;
      EXPECT_EQ(folder.Read(c.name), kWorkedFile);
      EXPECT_EQ(folder.Inode(c.name), before) << "written in place";
      EXPECT_EQ(folder.FileCount(), 1u);
    }
  }
}

// A name for the program's own standard output gets the lines written there, after
// the transcript, whether the output is a pipe or a file; the file is not replaced
// (its inode and the transcript stay), also when it is named by its own path.
TEST(RunBinaryTest, TheStandardOutputAsTheFileNameGetsTheLines) {
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    ScratchFolder folder;
    const BinaryRun run = RunWorked(folder, std::string(name) + "\n");
    EXPECT_EQ(run.exitStatus, 0) << name;
    EXPECT_EQ(run.transcript, WorkedTranscriptBeforeFileName() + std::string(kFilePrompt) + name + "\r\n" +
                                  std::string(kWorkedFile));
    EXPECT_EQ(folder.FileCount(), 0u);
  }
  for (const char* name : {"/dev/stdout", "transcript"}) {
    ScratchFolder folder;
    folder.Write("transcript", "");
    const ino_t before = folder.Inode("transcript");
    const BinaryRun run = RunBinary(folder, std::string(kWorkedAnswerLines) + name + "\n",
                                    (folder / "transcript").c_str());
    EXPECT_EQ(run.exitStatus, 0) << name;
    EXPECT_EQ(folder.Read("transcript"), WorkedTranscriptBeforeFileName() + std::string(kFilePrompt) + name +
                                             "\r\n" + std::string(kWorkedFile));
    EXPECT_EQ(folder.Inode("transcript"), before);
    EXPECT_EQ(folder.FileCount(), 1u);
  }
}

// Run as root in a folder that everyone may write (sticky, as /tmp), a link or a
// file that another user put there is refused, whatever the system's own settings:
// root's private file behind the link is kept, and a dangling link creates nothing.
// Root's own link is followed.
TEST(RunBinaryTest, WhatAnotherUserPutInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to another user";
  ScratchFolder folder;
  ::chmod(folder.path().c_str(), 01777);
  folder.Write("private.tle", "secret");
  ::chmod((folder / "private.tle").c_str(), 0600);
  folder.Write("theirs.tle", "theirs");
  std::filesystem::create_symlink("private.tle", folder / "planted.tle");
  std::filesystem::create_symlink("made.tle", folder / "dangling.tle");
  for (const char* name : {"theirs.tle", "planted.tle", "dangling.tle"}) {
    ASSERT_EQ(::lchown((folder / name).c_str(), 65534, 65534), 0);
    const BinaryRun run = RunWorked(folder, std::string(name) + "\n");
    EXPECT_EQ(run.exitStatus, 255) << name;
    EXPECT_EQ(FromFilePrompt(run), FatalTail(name, "Path/File access error"));
  }
  EXPECT_EQ(folder.Read("private.tle"), "secret");
  EXPECT_EQ(folder.Read("theirs.tle"), "theirs");
  EXPECT_EQ(folder.FileCount(), 4u);

  std::filesystem::create_symlink("private.tle", folder / "mine.tle");
  EXPECT_EQ(RunWorked(folder, "mine.tle\n").exitStatus, 0);
  EXPECT_EQ(folder.Read("private.tle"), kWorkedFile);
}

TEST(RunBinaryTest, AnUnwritableStandardOutputEndsWithStatus255) {
  ScratchFolder folder;
  const BinaryRun run = RunBinary(folder, std::string(kWorkedAnswerLines) + "out.tle\n", "/dev/full");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_FALSE(folder.Holds("out.tle"));
}

// A run with command-line arguments and `answers` (the worked example and iss.tle
// unless told) on its standard input: what it wrote to the standard output and error,
// and its exit status.
struct ArgumentRun {
  std::string output;
  std::string error;
  int exitStatus = -1;
};

ArgumentRun RunWithArguments(const ScratchFolder& folder, std::vector<const char*> arguments,
                             const char* outputPath = "output",
                             const std::string& answers = std::string(kWorkedAnswerLines) + "iss.tle\n") {
  folder.Write("answers", answers);
  arguments.insert(arguments.begin(), "orbwrite");
  arguments.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    ::dup2(::open("answers", O_RDONLY), STDIN_FILENO);
    ::dup2(::open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    ::dup2(::open("error", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    ::execv(ORBWRITE_BINARY, const_cast<char* const*>(arguments.data()));
    ::_exit(121);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {folder.Read("output"), folder.Read("error"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Options answer before the screen is cleared and the dialogue starts: the worked
// example on the input is written to iss.tle only when there are no arguments.
TEST(RunBinaryTest, ArgumentsAnswerWithoutStartingTheDialogue) {
  constexpr char kRefusal[] =
      "orbwrite: unknown argument '--bogus' (orbwrite --help lists the options)\n";
  struct Case {
    std::vector<const char*> arguments;
    std::string outputStart;  // the standard output starts with it...
    bool wholeOutput;         // ...or is exactly it
    std::string error;
    int exitStatus;
  };
  const Case cases[] = {
      {{"--help"}, "Usage: orbwrite [", false, "", 0},
      {{"-h"}, "Usage: orbwrite [", false, "", 0},
      {{"--version"}, "orbwrite " ORBWRITE_VERSION "\n", true, "", 0},
      {{"--bogus"}, "", true, kRefusal, 2},
      {{"--help", "--bogus"}, "", true, kRefusal, 2},
      {{"-o", "a*.tle"}, "", true,
       "orbwrite: Bad file name for --output (orbwrite --help lists the options)\n", 2},
      {{"--from"}, "", true,
       "orbwrite: option '--from' needs an argument (orbwrite --help lists the options)\n", 2},
      {{"--from", "none.tle"}, "", true, "orbwrite: none.tle: Path not found\n", 255},
      {{"-o", "none/iss.tle"}, "", true, "orbwrite: none/iss.tle: Path not found\n", 255},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const ArgumentRun run = RunWithArguments(folder, c.arguments);
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    if (c.wholeOutput) EXPECT_EQ(run.output, c.outputStart);
    else EXPECT_TRUE(run.output.starts_with(c.outputStart)) << run.output;
    EXPECT_EQ(run.error, c.error);
    EXPECT_FALSE(folder.Holds("iss.tle"));
  }

  ScratchFolder folder;
  const ArgumentRun run = RunWithArguments(folder, {});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(folder.Read("iss.tle"), kWorkedFile);
}

// --check and --list answer about the file alone: no banner, no answer read, no file
// written; a fault found is status 1, an output lost 255.
TEST(RunBinaryTest, CheckAndListAnswerAboutAFileOfSets) {
  ScratchFolder folder;
  folder.Write("sats.tle",
               "VANGUARD 1\n"
               "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    07\n"
               "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\n");
  const ArgumentRun checked = RunWithArguments(folder, {"--check", "sats.tle"});
  EXPECT_EQ(checked.exitStatus, 1);
  EXPECT_EQ(checked.output, "sats.tle:2:69: column 69 of line 1 is the check digit 7, but the line's digits give 6\n");
  EXPECT_EQ(checked.error, "");
  const ArgumentRun listed = RunWithArguments(folder, {"--list", "sats.tle"});
  EXPECT_EQ(listed.exitStatus, 0);
  EXPECT_EQ(listed.output, "5\tVANGUARD 1\t00179.78495062\n");
  EXPECT_EQ(listed.error, "");
  const ArgumentRun lost = RunWithArguments(folder, {"--check", "sats.tle"}, "/dev/full");
  EXPECT_EQ(lost.exitStatus, 255);
  EXPECT_EQ(lost.error, "orbwrite: cannot write the standard output: No space left on device\n");
  EXPECT_FALSE(folder.Holds("iss.tle"));
}

TEST(RunBinaryTest, AnUnwritableOutputForTheVersionEndsWithStatus255) {
  ScratchFolder folder;
  const ArgumentRun run = RunWithArguments(folder, {"--version"}, "/dev/full");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(run.error, "orbwrite: cannot write the standard output: No space left on device\n");
}

// With the standard output to /dev/null the fatal report is lost, and the standard
// error names the field and the failure in its place.
TEST(RunBinaryTest, AFatalErrorIsNamedOnTheStandardErrorWhenTheOutputGoesElsewhere) {
  ScratchFolder folder;
  const ArgumentRun run = RunWithArguments(folder, {}, "/dev/null", "TESTSAT 1\n1E400\n");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(run.error, "orbwrite: NORAD Number: Overflow\n");
}

// --strict ends a redirected run at its first warning: the transcript up to the
// answer it names, the warning alone on the standard error, status 3 and no file.
TEST(RunBinaryTest, StrictEndsTheRunAtTheFirstWarning) {
  ScratchFolder folder;
  std::string answers = std::string(kWorkedAnswerLines) + "iss.tle\n";
  answers.replace(answers.find("51.6416"), 7, "51,6416");
  const ArgumentRun run = RunWithArguments(folder, {"--strict"}, "output", answers);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.error, "orbwrite: Inclination: read as 51 (\",6416\" not used).\n");
  std::string shown = WorkedTranscriptBeforeFileName();
  shown.resize(shown.find("\r\n", shown.find("Enter Inclination")) + 2);
  shown.replace(shown.find("51.6416"), 7, "51,6416");
  EXPECT_EQ(run.output, shown);
  EXPECT_FALSE(folder.Holds("iss.tle"));
}

// --answer and the end of the input make a whole update of one set in a file of many,
// with nothing on the standard input.
TEST(RunBinaryTest, AnAnswerOnTheCommandLineUpdatesASetWithNoInput) {
  ScratchFolder folder;
  constexpr std::string_view kVanguard =
      "VANGUARD 1\n"
      "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\n"
      "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\n";
  constexpr std::string_view kIss =
      "ISS (ZARYA)\n"
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\n";
  folder.Write("gp.tle", kIss);
  folder.Write("mine.tle", std::string(kIss) + std::string(kVanguard));
  const ArgumentRun run = RunWithArguments(
      folder, {"--from", "gp.tle", "--sat", "25544", "--answer", "epoch=24001.5", "--add", "-o", "mine.tle"}, "output",
      "");
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(run.error, "");
  EXPECT_NE(run.output.find("Enter Epoch Time (YYDDD.TTTTTTTT):        \r\n"
                            "Enter Element Set Number (NNN):           \r\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(folder.Read("mine.tle"),
            "ISS (ZARYA)\n"
            "1 25544U 98067A   24001.50000000 -.00002182  00000-0 -11606-4 0  2921\n"
            "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\n" +
                std::string(kVanguard));
}

}  // namespace
}  // namespace orbwrite
