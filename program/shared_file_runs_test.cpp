// Runs of the real binary on a file that other runs write at the same time, or that
// cannot grow, or that is the run's own input: no set is lost, and no file harmed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "elements/set_file_reader.h"
#include "testing/scratch_folder.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

constexpr std::string_view kVanguard =
    "VANGUARD 1\r\n"
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\r\n"
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n";

// The fifteen answers of a set of its own catalogue number, one line each.
std::string AnswersOfSet(int catalogueNumber) {
  return "SAT " + std::to_string(catalogueNumber) + "\n" + std::to_string(catalogueNumber) +
         "\n98067A\n95123.45678901\n123\n51.6416\n247.4619\n.0006703\n"
         "130.536\n325.0288\n15.72125391\n563\n.00012345\n\n12345-4\n";
}

// A run started in `folder` with `arguments`, the file `input` (in the folder) as its
// standard input, its standard output to the file `output` and its standard error to
// `errorFile`, and files limited to `fileSizeLimit` bytes.
pid_t StartRun(const ScratchFolder& folder, std::vector<const char*> arguments, const std::string& input,
               const std::string& errorFile, rlim_t fileSizeLimit = RLIM_INFINITY, const char* output = "output") {
  arguments.insert(arguments.begin(), "orbwrite");
  arguments.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    ::dup2(::open(input.c_str(), O_RDONLY), STDIN_FILENO);
    ::dup2(::open(output, O_WRONLY | O_CREAT | O_APPEND, 0644), STDOUT_FILENO);
    ::dup2(::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
    ::execv(ORBWRITE_BINARY, const_cast<char* const*>(arguments.data()));
    ::_exit(121);
  }
  return child;
}

int ExitStatusOf(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// The catalogue numbers of the sets the program's own reader finds in `bytes`.
std::vector<std::string> CatalogueNumbers(const std::string& bytes) {
  std::vector<std::string> numbers;
  for (const auto& set : ReadSetFile(bytes, "sets.tle").sets) {
    numbers.push_back(std::string(ColumnsText(set, kCatalogueNumberColumns)));
  }
  return numbers;
}

// Many runs adding a set each to one file at once, the file replaced by a copy or
// (with a second name) written in place: every set lands, and the file reads back.
TEST(SharedFileRunsTest, RunsAddingToOneFileAtOnceKeepEverySet) {
  for (const int runs : {2, 20}) {
    for (const bool inPlace : {false, true}) {
      SCOPED_TRACE(::testing::Message() << runs << " runs" << (inPlace ? ", in place" : ""));
      ScratchFolder folder;
      folder.Write("sets.tle", kVanguard);
      if (inPlace) std::filesystem::create_hard_link(folder / "sets.tle", folder / "other-name.tle");
      const ino_t before = folder.Inode("sets.tle");
      std::vector<pid_t> children;
      for (int i = 0; i < runs; ++i) {
        const std::string answers = "answers" + std::to_string(i);
        folder.Write(answers, AnswersOfSet(10001 + i));
        children.push_back(StartRun(folder, {"--add", "-o", "sets.tle"}, answers, "error" + std::to_string(i)));
      }
      for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(ExitStatusOf(children[i]), 0) << folder.Read("error" + std::to_string(i)) << folder.Read("output");
      }

      const std::string written = folder.Read("sets.tle");
      EXPECT_TRUE(written.starts_with(kVanguard)) << written;
      std::vector<std::string> numbers = CatalogueNumbers(written);
      std::sort(numbers.begin() + 1, numbers.end());
      std::vector<std::string> expected = {"00005"};
      for (int i = 0; i < runs; ++i) expected.push_back(std::to_string(10001 + i));
      EXPECT_EQ(numbers, expected);
      if (inPlace) {
        EXPECT_EQ(folder.Inode("sets.tle"), before);
        EXPECT_EQ(folder.Read("other-name.tle"), written);
      }
    }
  }
}

// A run that finds the file locked waits without touching it, says so after a
// second, once, and writes when the lock is let go, on what is there by then.
TEST(SharedFileRunsTest, ARunWaitsForTheLockAndSaysSoAfterASecond) {
  ScratchFolder folder;
  folder.Write("sets.tle", kVanguard);
  folder.Write("answers", AnswersOfSet(10001));
  const int held = ::open((folder / "sets.tle").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t run = StartRun(folder, {"--add", "-o", "sets.tle"}, "answers", "error");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(folder.Read("sets.tle"), kVanguard) << "written while another run held the lock";
  EXPECT_EQ(folder.Read("error"), "orbwrite: waiting for sets.tle: another run has it locked\n");
  ::close(held);
  EXPECT_EQ(ExitStatusOf(run), 0);
  EXPECT_EQ(folder.Read("error"), "orbwrite: waiting for sets.tle: another run has it locked\n");
  EXPECT_EQ(CatalogueNumbers(folder.Read("sets.tle")), (std::vector<std::string>{"00005", "10001"}));
}

// A file written in place that a file-size limit keeps from growing to its new length
// is refused before its first byte changes: "Disk full", and every old set kept. The
// standard output goes nowhere, so the standard error names the file and the reason.
TEST(SharedFileRunsTest, AFileThatCannotGrowIsKeptWhole) {
  ScratchFolder folder;
  folder.Write("sets.tle", kVanguard);
  std::filesystem::create_hard_link(folder / "sets.tle", folder / "other-name.tle");
  folder.Write("answers", AnswersOfSet(10001));
  const pid_t run = StartRun(folder, {"--add", "-o", "sets.tle"}, "answers", "error", kVanguard.size() + 10,
                             "/dev/null");
  EXPECT_EQ(ExitStatusOf(run), 255);
  EXPECT_EQ(folder.Read("sets.tle"), kVanguard);
  EXPECT_EQ(folder.Read("error"), "orbwrite: sets.tle: Disk full\n");
}

// A name of the run's own input (the answers file) is refused, as -o before the
// dialogue and as the answer to the file-name prompt, and the answers are kept.
TEST(SharedFileRunsTest, TheProgramsOwnInputIsRefusedAsAFileName) {
  const std::string answers = AnswersOfSet(10001);
  for (const char* name : {"answers", "/dev/stdin", "/dev/fd/0", "/proc/self/fd/0", "link"}) {
    for (const bool asOption : {true, false}) {
      SCOPED_TRACE(::testing::Message() << name << (asOption ? " as -o" : " at the prompt"));
      ScratchFolder folder;
      folder.Write("answers", asOption ? answers : answers + name + "\n");
      std::filesystem::create_symlink("answers", folder / "link");
      const std::vector<const char*> arguments = asOption ? std::vector<const char*>{"-o", name}
                                                          : std::vector<const char*>{};
      EXPECT_EQ(ExitStatusOf(StartRun(folder, arguments, "answers", "error")), 255);
      EXPECT_EQ(folder.Read("error"), "orbwrite: " + std::string(name) + ": that is the program's own input\n");
      if (!asOption) {
        EXPECT_TRUE(folder.Read("output").ends_with("\r\nPath/File access error in module ORBWRITE at address 000A:0010\r\n"))
            << folder.Read("output");
      }
      EXPECT_EQ(folder.Read("answers"), asOption ? answers : answers + name + "\n");
    }
  }
}

}  // namespace
}  // namespace orbwrite
