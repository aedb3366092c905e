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
      {32, "ERROR_SHARING_VIOLATION", kInUseError},
      {33, "ERROR_LOCK_VIOLATION", kInUseError},
      {1224, "ERROR_USER_MAPPED_FILE", kInUseError},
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

// A rename refused as access denied over a plain file is that file in use (Windows
// says so for a file held open sharing deletion); over a read-only file or a folder,
// or with no file there, it is what it says. Other codes are read as everywhere.
TEST(WindowsErrorNumbersTest, ARenameDeniedOverAPlainFileIsThatFileInUse) {
  constexpr std::uint32_t kDenied = 5, kSharing = 32, kDiskFull = 112;
  constexpr std::uint32_t kNoFile = 0xFFFFFFFF;
  struct Case {
    std::uint32_t code;
    std::uint32_t attributes;
    int error;
  };
  const Case cases[] = {
      {kDenied, 0x20, kInUseError},          // ARCHIVE
      {kDenied, 0x80, kInUseError},          // NORMAL
      {kDenied, 0x26, kInUseError},          // ARCHIVE | SYSTEM | HIDDEN
      {kDenied, 0x400 | 0x20, kInUseError},  // a reparse point that is a file
      {kDenied, 0x21, EACCES},               // READONLY
      {kDenied, 0x10, EACCES},               // DIRECTORY
      {kDenied, kNoFile, EACCES},
      {kSharing, 0x20, kInUseError},
      {kSharing, kNoFile, kInUseError},
      {kDiskFull, 0x20, ENOSPC},
      {1, 0x20, EINVAL},                     // without a counterpart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberOfWindowsRenameError(c.code, c.attributes), c.error)
        << c.code << " over " << std::hex << c.attributes;
  }
}

}  // namespace
}  // namespace orbwrite
