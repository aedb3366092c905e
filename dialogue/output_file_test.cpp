/*
 * Drives WriteElementFile against scratch folders and checks what is left in them or which fatal
 * message comes back instead. RefusalOf folds both outcomes into one string, so that a test can
 * compare a success and a refusal in the same way. The last test writes nothing and checks
 * FileErrorMessage as a table of error number and stage.
 */
#include "dialogue/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "conversions/fatal_error.h"
#include "testing/binary_runner.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

// A normal return leaves the starting text "(written)" in place; a FatalError replaces it with its
// own message. Catching it here also lets the descriptor be closed after a refusal.
std::string RefusalOf(const ScratchFolder& folder, const std::string& name, bool confined = false) {
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  std::string message = "(written)";
  try {
    WriteElementFile({descriptor, confined}, name, "T", "1", "2");
  } catch (const FatalError& error) {
    message = error.message;
  }
  ::close(descriptor);
  return message;
}

TEST(OutputFileTest, WritesTheThreeLinesWithCrLfInTheGivenFolder) {
  ScratchFolder folder;
  EXPECT_EQ(RefusalOf(folder, "set.tle"), "(written)");
  EXPECT_EQ(folder.Read("set.tle"), "T\r\n1\r\n2\r\n");
}

TEST(OutputFileTest, NamesTheFileSystemRefusesGiveTheirMessages) {
  ScratchFolder folder;
  // One character more than the 255 bytes Linux allows in a single name.
  EXPECT_EQ(RefusalOf(folder, std::string(256, 'n')), "Bad file name");
  // The explicit length 3 keeps the NUL and the "b"; built from the bare literal, the string would
  // be just "a", a good name.
  EXPECT_EQ(RefusalOf(folder, std::string("a\0b", 3)), "Bad file name");
  EXPECT_EQ(RefusalOf(folder, "no/such/folder"), "Path not found");
  EXPECT_EQ(folder.FileCount(), 0u);
}

TEST(OutputFileTest, AConfinedFolderKeepsEveryNameInside) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "inner");
  const std::string outside = (folder / "escaped.tle").string();
  ScratchFolder confinedParent;
  // The box lies one level down, so that "../escaped.tle" would land in `confinedParent`, where
  // the test can look for it.
  std::filesystem::create_directory(confinedParent / "box");
  const int box = ::open((confinedParent / "box").c_str(), O_RDONLY | O_DIRECTORY);
  for (const std::string& name : {outside, std::string("../escaped.tle")}) {
    std::string message = "(written)";
    try {
      WriteElementFile({box, true}, name, "T", "1", "2");
    } catch (const FatalError& error) {
      message = error.message;
    }
    EXPECT_EQ(message, "Path/File access error") << name;
  }
  ::close(box);
  EXPECT_FALSE(folder.Holds("escaped.tle"));
  EXPECT_FALSE(confinedParent.Holds("escaped.tle"));
  // Confinement bars only the ways out: a name in a subfolder is still written.
  EXPECT_EQ(RefusalOf(folder, "inner/set.tle", true), "(written)");
  EXPECT_EQ(folder.Read("inner/set.tle"), "T\r\n1\r\n2\r\n");
}

TEST(OutputFileTest, ErrorNumbersMapToMessagesByStage) {
  struct Case {
    int error;
    FileStage stage;
    const char* message;
  };
  // ENOSPC and EINVAL stand here under both stages because the stage decides their message: ENOSPC
  // is "Too many files" at the open but "Disk full" at a write.
  const Case cases[] = {
      {ENOENT, FileStage::kOpen, "Path not found"},
      {ENOTDIR, FileStage::kOpen, "Path not found"},
      {ENAMETOOLONG, FileStage::kOpen, "Bad file name"},
      {EISDIR, FileStage::kOpen, "Path/File access error"},
      {EACCES, FileStage::kOpen, "Path/File access error"},
      {EINVAL, FileStage::kOpen, "Path/File access error"},
      {EROFS, FileStage::kOpen, "Permission denied"},
      {EAGAIN, FileStage::kOpen, "Permission denied"},
      {EMFILE, FileStage::kOpen, "Too many files"},
      {ENOSPC, FileStage::kOpen, "Too many files"},
      {ENOSPC, FileStage::kWrite, "Disk full"},
      {EDQUOT, FileStage::kWrite, "Disk full"},
      {ENXIO, FileStage::kOpen, "Device unavailable"},
      {ENOMEDIUM, FileStage::kOpen, "Disk not ready"},
      {EIO, FileStage::kWrite, "Device I/O error"},
      {EINVAL, FileStage::kWrite, "Device I/O error"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(FileErrorMessage(c.error, c.stage), c.message) << c.error;
  }
}

}  // namespace
}  // namespace orbwrite
