#pragma once

#include <cstdint>

namespace orbwrite {

// Windows system error codes (GetLastError) as the error numbers by which the file
// messages are chosen (file_error.h): each code becomes the errno value of the Linux
// error that says the same, so that the same situation gets the same message:
//   ERROR_PATH_NOT_FOUND -> ENOENT: open "Path not found"
//   ERROR_ACCESS_DENIED (a folder named as the file, a read-only file) -> EACCES:
//     "Path/File access error"
//   ERROR_DISK_FULL -> ENOSPC: write "Disk full"
//   ERROR_NOT_READY -> kNoMediumError: open "Disk not ready"
// The whole table is in the source and in the README. A code without a counterpart
// becomes EINVAL, which gets the stage's general message.
int ErrorNumberOfWindowsError(std::uint32_t code);

}  // namespace orbwrite
