// The reads of a whole file and of a file in pieces: the most they read, and their
// refusals' messages, on a file system in memory.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "files/file_system.h"
#include "testing/failing_file_system.h"
#include "testing/memory_file_system.h"

namespace orbwrite {
namespace {

using testing::Call;
using testing::FailingFileSystem;
using testing::MemoryFileSystem;

// A file of the most bytes is read; one byte more is refused, by both reads, and a
// device that never ends is refused as soon as it has given more.
TEST(ReadWholeFileTest, ReadsTheMostAndRefusesAByteMore) {
  MemoryFileSystem files;
  constexpr std::uint64_t kMost = 100000;   // more than one block of the read
  const std::string most(kMost, 'x');
  files.PutFile("most", most);
  files.PutFile("more", most + "y");
  const struct {
    const char* name;
    int error;
    const std::string* contents;
  } cases[] = {
      {"most", 0, &most},
      {"more", kMoreThanMostBytesRead, nullptr},
      {"none", ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    std::string whole;
    EXPECT_EQ(ReadWholeFile(files, files.Working(), c.name, whole, kMost), c.error) << c.name;
    std::string pieces;
    EXPECT_EQ(ReadFileInPieces(
                  files, files.Working(), c.name,
                  [&pieces](std::string_view piece) {
                    pieces += piece;
                    return true;
                  },
                  kMost),
              c.error)
        << c.name;
    if (c.contents) {
      EXPECT_EQ(whole, *c.contents);
      EXPECT_EQ(pieces, *c.contents);
    } else {
      EXPECT_LE(pieces.size(), kMost) << "nothing past the most is handed on";
    }
  }
}

// A reader that has seen enough ends the read, with no refusal though the file holds
// more than the most.
TEST(ReadWholeFileTest, PiecesEndWhenTheReaderHasSeenEnough) {
  MemoryFileSystem files;
  files.PutFile("long", std::string(300000, 'x'));
  int pieces = 0;
  EXPECT_EQ(ReadFileInPieces(files, files.Working(), "long", [&pieces](std::string_view) { return ++pieces < 2; },
                             200000),
            0);
  EXPECT_EQ(pieces, 2);
}

// The length a file gives is only a hint: refused, the file is read all the same; a
// refused read is the read's refusal.
TEST(ReadWholeFileTest, ALengthNotGivenStillReadsAndARefusedReadRefuses) {
  MemoryFileSystem memory;
  memory.PutFile("f", "contents");
  FailingFileSystem statusRefused(memory, Call::kStatus, 1, EIO);
  std::string contents;
  EXPECT_EQ(ReadWholeFile(statusRefused, memory.Working(), "f", contents), 0);
  EXPECT_EQ(contents, "contents");
  FailingFileSystem readRefused(memory, Call::kRead, 1, EIO);
  EXPECT_EQ(ReadWholeFile(readRefused, memory.Working(), "f", contents), EIO);
}

TEST(ReadWholeFileTest, ARefusalNamesTheFileAndTheMost) {
  EXPECT_EQ(ReadRefusalMessage("sats.tle", kMoreThanMostBytesRead),
            "sats.tle: more than 64 MiB, the most a file of sets may hold");
  EXPECT_EQ(ReadRefusalMessage("sats.tle", ENOENT), "sats.tle: Path not found");
}

}  // namespace
}  // namespace orbwrite
