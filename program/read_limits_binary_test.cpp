// The real binary reading --from and --add files that never end or are too long, and
// FIFOs and pipes that give a file and end (as `--from <(...)` gives one).

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/file_system.h"
#include "testing/known_sets.h"
#include "testing/scratch_folder.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

struct Ended {
  int exitStatus = -1;
  std::string errorOutput;
};

// The binary in `folder` with `arguments`, every answer kept (fifteen empty lines on
// its standard input), its standard output dropped; `piped`, when given, is what a
// pipe on its descriptor 3 gives (/dev/fd/3), written whole before it starts.
Ended RunWith(const ScratchFolder& folder, const std::vector<std::string>& arguments,
              const std::optional<std::string>& piped = std::nullopt) {
  folder.Write(".answers", std::string(15, '\n'));
  int pipeEnds[2] = {-1, -1};
  if (piped) {
    // Within what a pipe holds, so that the write ends before the reader begins.
    if (piped->size() > 4096 || ::pipe(pipeEnds) != 0 ||
        ::write(pipeEnds[1], piped->data(), piped->size()) != static_cast<ssize_t>(piped->size())) {
      return {};
    }
    ::close(pipeEnds[1]);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (piped && ::dup2(pipeEnds[0], 3) != 3) ::_exit(122);
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    const int input = ::open(".answers", O_RDONLY);
    const int output = ::open("/dev/null", O_WRONLY);
    const int errors = ::open(".errors", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>("orbwrite")};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(ORBWRITE_BINARY, argv.data());
    ::_exit(121);
  }
  if (piped) ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  Ended ended{WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), folder.Read(".errors")};
  std::filesystem::remove(folder / ".answers");
  std::filesystem::remove(folder / ".errors");
  return ended;
}

// A device that never ends, and a file one byte longer than the most (its length made
// without writing it), are refused with the most named, before anything is written.
TEST(ReadLimitsBinaryTest, WhatNeverEndsOrIsTooLongIsRefused) {
  ScratchFolder folder;
  folder.Write("long.tle", kVanguard);
  std::filesystem::resize_file(folder / "long.tle", kMostBytesRead + 1);
  folder.Write("in.tle", kVanguard);
  const struct {
    std::vector<std::string> arguments;
    const char* named;
  } cases[] = {
      {{"--from", "/dev/zero", "-o", "out.tle"}, "/dev/zero"},
      {{"--from", "long.tle", "-o", "out.tle"}, "long.tle"},
      {{"--from", "in.tle", "--add", "-o", "long.tle"}, "long.tle"},
  };
  for (const auto& c : cases) {
    const Ended ended = RunWith(folder, c.arguments);
    EXPECT_EQ(ended.exitStatus, 255) << c.named;
    EXPECT_EQ(ended.errorOutput,
              "orbwrite: " + std::string(c.named) + ": more than 64 MiB, the most a file of sets may hold\n");
  }
  EXPECT_FALSE(folder.Holds("out.tle"));
  EXPECT_EQ(std::filesystem::file_size(folder / "long.tle"), kMostBytesRead + 1);
  EXPECT_EQ(folder.Read("long.tle").substr(0, sizeof kVanguard - 1), kVanguard);
}

TEST(ReadLimitsBinaryTest, AFifoThatGivesASetAndEndsIsRead) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::thread writer([&folder] { std::ofstream(folder / "fifo", std::ios::binary) << kVanguard; });
  const Ended ended = RunWith(folder, {"--from", "fifo", "-o", "out.tle"});
  writer.join();
  EXPECT_EQ(ended.exitStatus, 0) << ended.errorOutput;
  EXPECT_EQ(folder.Read("out.tle"), kVanguard);
}

// A pipe is read once, whatever it holds: a set, a bulletin (which the set file
// reader refuses at its first line), an OMM record.
TEST(ReadLimitsBinaryTest, APipeOfSetsOfABulletinOrOfARecordIsReadOnce) {
  ScratchFolder folder;
  const struct {
    std::string piped;
    const char* warning;
  } cases[] = {
      {kVanguard, ""},
      {std::string("SB KEPS @ AMSAT\r\n") + kVanguard + "/EX\r\n",
       "orbwrite: /dev/fd/3: 2 lines of text that are no set skipped\n"},
      {"CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = VANGUARD 1\nOBJECT_ID = 1958-002B\nEPOCH = 2000-06-27T18:50:19.733568\n"
       "MEAN_MOTION = 10.82419157\nECCENTRICITY = .1859667\nINCLINATION = 34.2682\nRA_OF_ASC_NODE = 348.7242\n"
       "ARG_OF_PERICENTER = 331.7664\nMEAN_ANOMALY = 19.3264\nNORAD_CAT_ID = 5\nELEMENT_SET_NO = 0\n"
       "REV_AT_EPOCH = 413\nBSTAR = .28098E-3\nMEAN_MOTION_DOT = .00000023\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piped);
    const Ended ended = RunWith(folder, {"--from", "/dev/fd/3", "-o", "out.tle"}, c.piped);
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.errorOutput, c.warning);
    // The record makes the set line for line.
    EXPECT_EQ(folder.Read("out.tle"), kVanguard);
  }
}

}  // namespace
}  // namespace orbwrite
