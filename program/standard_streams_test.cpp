// The real binary's standard streams: redirected input read in blocks, the offset an
// input file is left at for whoever reads it next, and a standard output that cannot
// be written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "testing/binary_runner.h"
#include "testing/known_sets.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

constexpr std::string_view kWorkedFile =
    "TESTSAT 1\r\n"
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";

struct StreamRun {
  std::string transcript;
  std::string error;
  int exitStatus = -1;
  off_t inputOffset = -1;  // of the input file after the run
};

// Runs the binary in `folder` with `input` in a regular file as its standard input,
// the input's descriptor shared with the test as a shell shares it with the commands
// after this one. `makeOutput`, when given, sets up the standard output in the child;
// else it is the file "transcript".
StreamRun RunFromFile(const ScratchFolder& folder, std::string_view input, void (*makeOutput)() = nullptr) {
  folder.Write("input", input);
  const int inputFile = ::open((folder / "input").c_str(), O_RDONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    ::dup2(inputFile, STDIN_FILENO);
    ::dup2(::open("error", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    if (makeOutput) {
      makeOutput();
    } else {
      ::dup2(::open("transcript", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    }
    ::execl(ORBWRITE_BINARY, "orbwrite", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  StreamRun run{folder.Read("transcript"), folder.Read("error"), WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                ::lseek(inputFile, 0, SEEK_CUR)};
  ::close(inputFile);
  return run;
}

std::string Repeated(std::string_view text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(StandardStreamsTest, AnInputFileIsLeftJustAfterTheLastByteTheRunUsed) {
  std::string crLfAnswers(kWorkedAnswerLines);
  for (std::size_t at = crLfAnswers.find('\n'); at != std::string::npos; at = crLfAnswers.find('\n', at + 2)) {
    crLfAnswers.insert(at, "\r");
  }
  // Refused file names ("a,b"), the last one long enough that its CR is the last byte
  // of the first block (4096 bytes) and its LF the first of the next: one line end all
  // the same. Each is shorter than the 255 characters an answer holds.
  const std::size_t shortNames = (4095 - crLfAnswers.size() - 3) / 5;
  const std::string straddling = Repeated("a,b\r\n", shortNames) + "a," +
                                 std::string(4095 - crLfAnswers.size() - 5 * shortNames - 2, 'b') + "\r\n";
  const struct Case {
    const char* name;
    std::string used;  // the bytes the run takes
    std::string rest;  // left for the next reader
    std::size_t refusedNames;
  } cases[] = {
      {"worked example", std::string(kWorkedAnswerLines) + "iss.tle\n", "rest of the script\n", 0},
      {"three blocks of refused names", std::string(kWorkedAnswerLines) + Repeated("a,b\n", 3000) + "iss.tle\n",
       "rest", 3000},
      // The LF of a CR LF after the last answer is not the run's: it stays.
      {"CR LF across two blocks", crLfAnswers + straddling + Repeated("a,b\r\n", 900) + "iss.tle\r",
       "\nrest\r\n", shortNames + 901},
      {"nothing after the last line", std::string(kWorkedAnswerLines) + "iss.tle\n", "", 0},
      {"no line end after the last answer", std::string(kWorkedAnswerLines) + "iss.tle", "", 0},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const StreamRun run = RunFromFile(folder, c.used + c.rest);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.inputOffset, static_cast<off_t>(c.used.size()));
    EXPECT_EQ(folder.Read("iss.tle"), kWorkedFile);
    EXPECT_EQ(Count(run.transcript, "\r\n\r\nRedo from start\r\n"), c.refusedNames);
    EXPECT_TRUE(run.transcript.ends_with("Enter FILENAME for 2-Line Elements:  iss.tle\r\n")) << run.transcript;
    EXPECT_EQ(run.error, "");
  }
}

TEST(StandardStreamsTest, AnUnwritableStandardOutputEndsWith255AndOneLineNamingTheCause) {
  const struct Case {
    const char* name;
    void (*makeOutput)();
    const char* cause;
  } cases[] = {
      {"/dev/full", [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); }, "No space left on device"},
      {"closed", [] { ::close(STDOUT_FILENO); }, "Bad file descriptor"},
      {"pipe without a reader",
       [] {
         int ends[2];
         if (::pipe(ends) != 0) ::_exit(122);
         ::dup2(ends[1], STDOUT_FILENO);
         ::close(ends[0]);
         ::close(ends[1]);
       },
       "Broken pipe"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const StreamRun run = RunFromFile(folder, std::string(kWorkedAnswerLines) + "iss.tle\n", c.makeOutput);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.error, std::string("orbwrite: cannot write the standard output: ") + c.cause + "\n");
    EXPECT_FALSE(folder.Holds("iss.tle"));
  }
}

// The process's state letter from /proc ('R' running, 'S' sleeping ...).
char ProcessState(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < line.size() ? line[nameEnd + 2] : '?';
}

TEST(StandardStreamsTest, AnEndingSignalWritesOutTheOutputHeldBack) {
  // The output file is a FIFO without a reader: its opening waits, with the whole
  // transcript held back (the input came in one block, so no read has written it out
  // since the banner). SIGTERM then ends the run, and the transcript is all there.
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo.tle").c_str(), 0644), 0);
  folder.Write("input", std::string(kWorkedAnswerLines) + "fifo.tle\n");
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    ::dup2(::open("input", O_RDONLY), STDIN_FILENO);
    ::dup2(::open("transcript", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    ::execl(ORBWRITE_BINARY, "orbwrite", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  // Asleep once the banner is out: that is the FIFO's opening, the only wait left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(folder.Read("transcript").size() > 0 && ProcessState(child) == 'S') &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  const std::string transcript = folder.Read("transcript");
  EXPECT_NE(transcript.find("2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n"),
            std::string::npos)
      << transcript;
  EXPECT_TRUE(transcript.ends_with("Enter FILENAME for 2-Line Elements:  fifo.tle\r\n")) << transcript;
}

}  // namespace
}  // namespace orbwrite
