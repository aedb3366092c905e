/*
 * Takes Windows codes through ErrorNumberOfWindowsError and then FileErrorMessage, and compares
 * the text that comes out. The errno in between is not checked by itself, so a change in either
 * function can make a row fail.
 */
#include "files/windows_file_errors.h"

#include <gtest/gtest.h>

#include "files/file_error.h"

namespace orbwrite {
namespace {

TEST(WindowsFileErrorsTest, WindowsCodesGetTheMessagesOfTheirLinuxCounterparts) {
  struct Case {
    std::uint32_t code;
    // Only a label for the failure output: the lookup goes by the code, so a wrong name fails
    // nothing.
    const char* name;
    // Part of the input, since one code can end in different texts: 112 gives "Disk full" at
    // kWrite but "Too many files" at kOpen.
    FileStage stage;
    const char* message;
  };
  const Case cases[] = {
      {3, "ERROR_PATH_NOT_FOUND", FileStage::kOpen, "Path not found"},
      {2, "ERROR_FILE_NOT_FOUND", FileStage::kOpen, "Path not found"},
      {15, "ERROR_INVALID_DRIVE", FileStage::kOpen, "Device unavailable"},
      {267, "ERROR_DIRECTORY", FileStage::kOpen, "Path not found"},
      {5, "ERROR_ACCESS_DENIED", FileStage::kOpen, "Path/File access error"},
      {32, "ERROR_SHARING_VIOLATION", FileStage::kOpen, "Permission denied"},
      {33, "ERROR_LOCK_VIOLATION", FileStage::kWrite, "Device I/O error"},
      {19, "ERROR_WRITE_PROTECT", FileStage::kOpen, "Permission denied"},
      {21, "ERROR_NOT_READY", FileStage::kOpen, "Disk not ready"},
      {112, "ERROR_DISK_FULL", FileStage::kWrite, "Disk full"},
      {39, "ERROR_HANDLE_DISK_FULL", FileStage::kWrite, "Disk full"},
      {1295, "ERROR_DISK_QUOTA_EXCEEDED", FileStage::kWrite, "Disk full"},
      {112, "ERROR_DISK_FULL", FileStage::kOpen, "Too many files"},
      {4, "ERROR_TOO_MANY_OPEN_FILES", FileStage::kOpen, "Too many files"},
      {123, "ERROR_INVALID_NAME", FileStage::kOpen, "Bad file name"},
      {1113, "ERROR_NO_UNICODE_TRANSLATION", FileStage::kOpen, "Bad file name"},
      {55, "ERROR_DEV_NOT_EXIST", FileStage::kOpen, "Device unavailable"},
      {31, "ERROR_GEN_FAILURE", FileStage::kOpen, "Device I/O error"},
      {31, "ERROR_GEN_FAILURE", FileStage::kWrite, "Device I/O error"},
      {23, "ERROR_CRC", FileStage::kWrite, "Device I/O error"},
      {1, "ERROR_INVALID_FUNCTION", FileStage::kOpen, "Path/File access error"},
      {1, "ERROR_INVALID_FUNCTION", FileStage::kWrite, "Device I/O error"},
  };
  for (const Case& c : cases) {
    // Compares the characters, not the pointers, and goes on after a mismatch, so one run reports
    // every failing row.
    EXPECT_STREQ(FileErrorMessage(ErrorNumberOfWindowsError(c.code), c.stage), c.message) << c.name;
  }
}

}  // namespace
}  // namespace orbwrite
