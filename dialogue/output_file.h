#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace orbwrite {

// Where output file names are resolved: a folder descriptor for openat, and whether
// a name may lead out of it.
struct OutputFolder {
  int descriptor;
  bool confined = false;
};

// The calls through which the lines reach the medium. Tests replace them to make the
// file system refuse at a chosen point; the program uses the defaults.
struct FileSystemCalls {
  // Creates a new file `name` in `folder` (O_EXCL) for writing; -1 and errno on refusal.
  std::function<int(int folder, const char* name, mode_t mode)> createFile = CreateFile;
  std::function<ssize_t(int descriptor, const void* bytes, std::size_t count)> write = ::write;
  std::function<int(int descriptor)> sync = ::fsync;

  static int CreateFile(int folder, const char* name, mode_t mode);
};

// Writes the three lines, each followed by CR LF, to the file `name`, following
// symbolic links to the file they point at. A new file, or an existing regular file
// with one name, is written beside it under a temporary name, synced and renamed over
// it, so that a failure leaves the old file as it was. The file is written in place
// (emptied, then written) when the folder lets no file be created but the file can be
// written, when the copy could not be given the old file's owner, when it has more
// than one name, and when it is not a regular file (a device, a FIFO). Every refusal
// ends the run with its fatal message; a file written in place keeps what reached it.
void WriteElementFile(OutputFolder folder, std::string_view name, std::string_view titleLine,
                      std::string_view line1, std::string_view line2,
                      const FileSystemCalls& calls = FileSystemCalls());

// Stage of the file's life at which the file system refused.
enum class FileStage { kOpen, kWrite };

// The fatal message for a refusal with the error number `error` at `stage`.
const char* FileErrorMessage(int error, FileStage stage);

// Ends the run with that message.
[[noreturn]] void RaiseFileError(int error, FileStage stage);

}  // namespace orbwrite
