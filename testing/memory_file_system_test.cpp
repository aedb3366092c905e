// The in-memory file system where the runs on it would not show a fault: links,
// confinement, and a file's bytes through its handles and a rename.

#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace orbwrite::testing {
namespace {

// Paths walked from the folder "box", confined or not, as the POSIX file system
// (openat2 with RESOLVE_BENEATH when confined) walks them.
TEST(MemoryFileSystemTest, PathsLeadWhereThePosixFileSystemLeadsThem) {
  MemoryFileSystem files;
  files.PutFile("outside.tle", "outside");
  files.PutFolder("box");
  files.PutFile("box/file.tle", "inside");
  files.PutFolder("box/inner");
  files.PutLink("box/inner/up", "../file.tle");
  files.PutLink("box/inner/upup", "../../outside.tle");
  files.PutLink("box/chain", "inner/up");
  files.PutLink("box/absolute", "/work/box/file.tle");
  files.PutLink("box/self", "../box");
  files.PutLink("box/loop", "loop");
  files.PutLink("box/dangling", "missing.tle");
  const struct {
    bool confined;
    std::string path;
    int error;
    const char* reached;   // the file reached, when there is one
  } cases[] = {
      {false, "inner/up", 0, "box/file.tle"},
      {false, "chain", 0, "box/file.tle"},
      {false, "absolute", 0, "box/file.tle"},
      {false, "inner/upup", 0, "outside.tle"},
      {false, "self/inner/up", 0, "box/file.tle"},   // a link inside the path
      {false, "inner/", 0, "box/inner"},
      {false, "./inner/..//file.tle", 0, "box/file.tle"},
      {false, "/work/outside.tle", 0, "outside.tle"},
      {false, "loop", ELOOP, nullptr},
      {false, "dangling", ENOENT, nullptr},
      {false, "file.tle/", ENOTDIR, nullptr},
      {false, "file.tle/x", ENOTDIR, nullptr},
      {false, std::string(256, 'n'), ENAMETOOLONG, nullptr},
      {true, "inner/up", 0, "box/file.tle"},
      {true, "inner/../file.tle", 0, "box/file.tle"},
      {true, "..", EXDEV, nullptr},
      {true, "../outside.tle", EXDEV, nullptr},
      {true, "/work/box/file.tle", EXDEV, nullptr},
      {true, "absolute", EXDEV, nullptr},   // even to a file inside
      {true, "inner/upup", EXDEV, nullptr},
      {true, "self/file.tle", EXDEV, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.confined ? "confined: " : "") + c.path);
    const OutputFolder box = files.FolderAt("box", c.confined);
    FileStatus status;
    EXPECT_EQ(files.StatusFollowing(box, c.path, status), c.error);
    if (c.reached != nullptr) {
      EXPECT_EQ(status.inode, files.StatusOf(c.reached).inode);
    }
    files.Close(box.handle);
  }
}

// A file written through one handle, read through another, renamed over a file with a
// second name, and written over in place.
TEST(MemoryFileSystemTest, AFilesBytesFollowItsWritesAndRenames) {
  MemoryFileSystem files;
  files.PutFile("old.tle", "old lines");
  files.PutHardLink("old.tle", "two.tle");
  files.PutFolder("sub");
  files.PutLink("link", "old.tle");
  const FileHandle folder = files.Working().handle;

  FileHandle created = kNoHandle, again = kNoHandle;
  std::size_t written = 0;
  ASSERT_EQ(files.CreateNew(folder, ".old.tle.tmp", 0600, created), 0);
  EXPECT_EQ(files.CreateNew(folder, ".old.tle.tmp", 0600, again), EEXIST);
  EXPECT_EQ(files.CreateNew(folder, "link", 0600, again), EEXIST);
  for (const char* part : {"new ", "lines"}) EXPECT_EQ(files.Write(created, part, written), 0);
  FileStatus status;
  ASSERT_EQ(files.Status(created, status), 0);
  EXPECT_EQ(status.permissions, 0600u);
  EXPECT_EQ(files.Close(created), 0);
  EXPECT_EQ(files.Close(created), EBADF);
  std::string contents;
  EXPECT_EQ(ReadWholeFile(files, OutputFolder{folder}, ".old.tle.tmp", contents), 0);
  EXPECT_EQ(contents, "new lines");
  EXPECT_EQ(ReadWholeFile(files, OutputFolder{folder}, "sub", contents), EISDIR);

  EXPECT_EQ(files.StatusOf("old.tle").linkCount, 2u);
  EXPECT_EQ(files.Rename(folder, ".old.tle.tmp", "sub"), EISDIR);
  EXPECT_EQ(files.Rename(folder, ".old.tle.tmp", "old.tle"), 0);
  EXPECT_EQ(files.ReadFile("link"), "new lines");
  EXPECT_EQ(files.ReadFile("two.tle"), "old lines");
  EXPECT_EQ(files.StatusOf("two.tle").linkCount, 1u);
  EXPECT_EQ(files.Names(), (std::vector<std::string>{"link", "old.tle", "sub", "two.tle"}));

  // In place: written over from the first byte, then cut after the last.
  FileHandle inPlace = kNoHandle;
  EXPECT_EQ(files.OpenInPlace(folder, "link", InPlaceOpening::kKeepContents, inPlace), ELOOP);
  EXPECT_EQ(files.OpenInPlace(folder, "sub", InPlaceOpening::kKeepContents, inPlace), EISDIR);
  ASSERT_EQ(files.OpenInPlace(folder, "two.tle", InPlaceOpening::kKeepContents, inPlace), 0);
  EXPECT_EQ(files.Write(inPlace, "NEW", written), 0);
  EXPECT_EQ(files.ReadFile("two.tle"), "NEW lines");
  EXPECT_EQ(files.Truncate(inPlace, 3), 0);
  EXPECT_EQ(files.Close(inPlace), 0);
  EXPECT_EQ(files.ReadFile("two.tle"), "NEW");

  EXPECT_EQ(files.Remove(folder, "sub"), EISDIR);
  EXPECT_EQ(files.Remove(folder, "two.tle"), 0);
  EXPECT_EQ(files.created, (std::set<std::string>{"/work/.old.tle.tmp"}));
  EXPECT_EQ(files.removed, (std::set<std::string>{"/work/two.tle"}));
}

}  // namespace
}  // namespace orbwrite::testing
