#pragma once

#include <cerrno>
#include <cstdint>

namespace orbwrite {

// No medium in the drive: ENOMEDIUM, and a number that no other error uses where
// errno.h has none (Windows, whose ERROR_NOT_READY it stands for).
#ifdef ENOMEDIUM
inline constexpr int kNoMediumError = ENOMEDIUM;
#else
inline constexpr int kNoMediumError = 200;
#endif

// A file that another program has open in a way that keeps this one out (Windows:
// a sharing or lock violation, a mapped view): a number that no errno value uses. The
// writer tries such a file again for a while (FileSystem::InUseWait), then writes it in
// place, and when that is refused too names the reason.
inline constexpr int kInUseError = 201;

// Windows system error codes (GetLastError) as errno values: each code becomes the
// errno value of the Linux error that says the same, so that the same situation gets
// the same message (the file messages of files/file_error.h, the lost output's
// warning):
//   ERROR_PATH_NOT_FOUND -> ENOENT: open "Path not found"
//   ERROR_ACCESS_DENIED (a folder named as the file, a read-only file) -> EACCES:
//     "Path/File access error"
//   ERROR_DISK_FULL -> ENOSPC: write "Disk full"
//   ERROR_NOT_READY -> kNoMediumError: open "Disk not ready"
//   ERROR_BROKEN_PIPE -> EPIPE: the reader of a pipe has gone
//   ERROR_SHARING_VIOLATION -> kInUseError: another program holds the file open
// The whole table is in the source and in the README. A code without a counterpart
// becomes `otherwise` (the file system gives EINVAL, which gets the stage's general
// message; the standard output EIO). A pure table: built and tested on every system.
int ErrorNumberOfWindowsError(std::uint32_t code, int otherwise);

// The same for a refusal of the rename of a new file over an existing one
// (MoveFileExW), given the attributes of the file renamed over (0xFFFFFFFF,
// INVALID_FILE_ATTRIBUTES, when there is none). Windows refuses with
// ERROR_ACCESS_DENIED, not a sharing violation, to rename over a file that another
// program holds open sharing its deletion (and wine over one open at all): over a file
// that is neither a folder nor read-only, that is kInUseError. Over a read-only file or
// a folder it stays EACCES.
int ErrorNumberOfWindowsRenameError(std::uint32_t code, std::uint32_t targetAttributes);

}  // namespace orbwrite
