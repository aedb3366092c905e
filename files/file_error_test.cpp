/*
 * Checks the message lookup against a table of error number, stage and expected text; nothing is
 * thrown here.
 */
#include "files/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace orbwrite {
namespace {

TEST(FileErrorTest, ErrorNumbersMapToMessagesByStage) {
  struct Case {
    int error;
    FileStage stage;
    const char* message;
  };
  // EINVAL has no rule of its own, so its two rows cover the general message of each stage.
  // ENOSPC, EFBIG and kInUseError also stand at both stages, which shows that the stage changes
  // the answer.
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
#ifdef EDQUOT
      {EDQUOT, FileStage::kWrite, "Disk full"},
#endif
      {ENXIO, FileStage::kOpen, "Device unavailable"},
      {kNoMediumError, FileStage::kOpen, "Disk not ready"},
      {kInUseError, FileStage::kOpen, "Permission denied"},   // as a locked file was before
      {kInUseError, FileStage::kWrite, "Device I/O error"},
      {EFBIG, FileStage::kWrite, "Disk full"},
      {EFBIG, FileStage::kOpen, "Path/File access error"},
      {EIO, FileStage::kWrite, "Device I/O error"},
      {EINVAL, FileStage::kWrite, "Device I/O error"},
  };
  for (const Case& c : cases) {
    // Compares the characters, as EXPECT_EQ would compare the pointers. The number printed tells
    // which row failed, since all rows share this line.
    EXPECT_STREQ(FileErrorMessage(c.error, c.stage), c.message) << c.error;
  }
}

}  // namespace
}  // namespace orbwrite
