#include "base/windows_error_numbers.h"

#include <cerrno>

namespace orbwrite {

namespace {

struct WindowsErrorRule {
  std::uint32_t code;
  int error;
};

// The codes by their Windows names, beside the Linux error of the same situation.
constexpr WindowsErrorRule kWindowsErrorRules[] = {
    {2, ENOENT},              // ERROR_FILE_NOT_FOUND
    {3, ENOENT},              // ERROR_PATH_NOT_FOUND: a missing folder
    {267, ENOTDIR},           // ERROR_DIRECTORY: a file named as a folder
    {5, EACCES},              // ERROR_ACCESS_DENIED: a folder named as the file, read-only
    {32, kInUseError},        // ERROR_SHARING_VIOLATION: a file another program holds open
    {33, kInUseError},        // ERROR_LOCK_VIOLATION: a part of it locked by another program
    {1224, kInUseError},      // ERROR_USER_MAPPED_FILE: mapped into memory by another program
    {19, EROFS},              // ERROR_WRITE_PROTECT: a write-protected medium
    {4, EMFILE},              // ERROR_TOO_MANY_OPEN_FILES
    {39, ENOSPC},             // ERROR_HANDLE_DISK_FULL
    {112, ENOSPC},            // ERROR_DISK_FULL
    {1295, ENOSPC},           // ERROR_DISK_QUOTA_EXCEEDED
    {123, ENAMETOOLONG},      // ERROR_INVALID_NAME: the message is "Bad file name"
    {161, ENAMETOOLONG},      // ERROR_BAD_PATHNAME
    {206, ENAMETOOLONG},      // ERROR_FILENAME_EXCED_RANGE
    {1113, ENAMETOOLONG},     // ERROR_NO_UNICODE_TRANSLATION: not a name in the code page
    {21, kNoMediumError},     // ERROR_NOT_READY: a drive without its medium
    {15, ENODEV},             // ERROR_INVALID_DRIVE: no such drive
    {20, ENODEV},             // ERROR_BAD_UNIT
    {55, ENODEV},             // ERROR_DEV_NOT_EXIST
    {53, ENXIO},              // ERROR_BAD_NETPATH
    {67, ENXIO},              // ERROR_BAD_NET_NAME
    {23, EIO},                // ERROR_CRC: a device failure
    {25, EIO},                // ERROR_SEEK
    {29, EIO},                // ERROR_WRITE_FAULT
    {30, EIO},                // ERROR_READ_FAULT
    {31, EIO},                // ERROR_GEN_FAILURE
    {1117, EIO},              // ERROR_IO_DEVICE
    {80, EEXIST},             // ERROR_FILE_EXISTS
    {183, EEXIST},            // ERROR_ALREADY_EXISTS
    {109, EPIPE},             // ERROR_BROKEN_PIPE: the reader has closed the pipe
    {232, EPIPE},             // ERROR_NO_DATA: the pipe is being closed
    {233, EPIPE},             // ERROR_PIPE_NOT_CONNECTED
};

}  // namespace

int ErrorNumberOfWindowsError(std::uint32_t code, int otherwise) {
  for (const WindowsErrorRule& rule : kWindowsErrorRules) {
    if (rule.code == code) return rule.error;
  }
  return otherwise;
}

int ErrorNumberOfWindowsRenameError(std::uint32_t code, std::uint32_t targetAttributes) {
  constexpr std::uint32_t kAccessDenied = 5;          // ERROR_ACCESS_DENIED
  constexpr std::uint32_t kNoFile = 0xFFFFFFFF;       // INVALID_FILE_ATTRIBUTES
  constexpr std::uint32_t kReadOnlyOrFolder = 0x11;   // FILE_ATTRIBUTE_READONLY | _DIRECTORY
  if (code == kAccessDenied && targetAttributes != kNoFile && (targetAttributes & kReadOnlyOrFolder) == 0) {
    return kInUseError;
  }
  return ErrorNumberOfWindowsError(code, EINVAL);
}

}  // namespace orbwrite
