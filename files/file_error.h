#pragma once

#include <cerrno>
#include <cstdint>

#include "base/fatal_error.h"
#include "base/windows_error_numbers.h"   // kNoMediumError, kInUseError

namespace orbwrite {

// A file or folder the file system has opened (a descriptor on POSIX); wide enough
// for a handle of any platform.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoHandle = -1;

// Where output file names are resolved: the folder they are relative to, and whether
// a name may lead out of it (absolute names, "..", links that leave it).
struct OutputFolder {
  FileHandle handle;
  bool confined = false;
};

// Stage of the file's life at which the file system refused.
enum class FileStage { kOpen, kWrite };

// The fatal message for a refusal with the error number `error` (errno's values) at
// `stage`; an error number without a message of its own gets the stage's general one.
//   ENOENT, kOpen -> "Path not found"       ENOSPC, kWrite -> "Disk full"
//   ENOSPC, kOpen -> "Too many files"       EINVAL, kWrite -> "Device I/O error"
const char* FileErrorMessage(int error, FileStage stage);

// Ends the run with that message; kInUseError with an ExplainedFileError that names
// kInUseReason too.
[[noreturn]] void RaiseFileError(int error, FileStage stage);

// A file name refused for a reason that the fatal message alone would not tell: the
// run ends with `message` as with any refusal, and `reason` is shown beside it,
// after the name.
struct ExplainedFileError : FatalError {
  const char* reason;
};

// The reason given beside the message of a file that stayed in use by another program
// (kInUseError) through the writer's tries, its replacement and its writing in place.
inline constexpr char kInUseReason[] = "in use by another program";

}  // namespace orbwrite
