#include "base/windows_error_numbers.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace orbwrite {
namespace {

// Each code becomes the Linux error of the same situation, which chooses the file
// message (file_error_test.cpp holds those) and the lost output's warning.
TEST(WindowsErrorNumbersTest, WindowsCodesBecomeTheirLinuxCounterparts) {
  struct Case {
    std::uint32_t code;
    const char* name;
    int error;
  };
  const Case cases[] = {
      {3, "ERROR_PATH_NOT_FOUND", ENOENT},
      {2, "ERROR_FILE_NOT_FOUND", ENOENT},
      {15, "ERROR_INVALID_DRIVE", ENODEV},
      {267, "ERROR_DIRECTORY", ENOTDIR},
      {5, "ERROR_ACCESS_DENIED", EACCES},
      {32, "ERROR_SHARING_VIOLATION", EAGAIN},
      {33, "ERROR_LOCK_VIOLATION", EAGAIN},
      {19, "ERROR_WRITE_PROTECT", EROFS},
      {21, "ERROR_NOT_READY", kNoMediumError},
      {112, "ERROR_DISK_FULL", ENOSPC},
      {39, "ERROR_HANDLE_DISK_FULL", ENOSPC},
      {1295, "ERROR_DISK_QUOTA_EXCEEDED", ENOSPC},
      {4, "ERROR_TOO_MANY_OPEN_FILES", EMFILE},
      {123, "ERROR_INVALID_NAME", ENAMETOOLONG},
      {1113, "ERROR_NO_UNICODE_TRANSLATION", ENAMETOOLONG},
      {55, "ERROR_DEV_NOT_EXIST", ENODEV},
      {67, "ERROR_BAD_NET_NAME", ENXIO},
      {31, "ERROR_GEN_FAILURE", EIO},
      {23, "ERROR_CRC", EIO},
      {183, "ERROR_ALREADY_EXISTS", EEXIST},
      {109, "ERROR_BROKEN_PIPE", EPIPE},
      {232, "ERROR_NO_DATA", EPIPE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberOfWindowsError(c.code, EINVAL), c.error) << c.name;
    EXPECT_EQ(ErrorNumberOfWindowsError(c.code, EIO), c.error) << c.name;
  }
  // A code without a counterpart gets the caller's number.
  for (const int otherwise : {EINVAL, EIO}) {
    EXPECT_EQ(ErrorNumberOfWindowsError(1, otherwise), otherwise) << "ERROR_INVALID_FUNCTION";
  }
}

}  // namespace
}  // namespace orbwrite
