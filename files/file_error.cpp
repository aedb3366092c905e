/*
 * Turns an error number and the stage it arose at into a fixed message text, and throws that text
 * as a fatal error. The throwing function gets its text from the lookup, so both always agree.
 */
#include "files/file_error.h"

#include <cerrno>

#include "base/fatal_error.h"

namespace orbwrite {

namespace {

// How the error numbers map to the program's file messages.
struct FileErrorRule {
  int error;
  const char* onOpen;
  const char* onWrite;   // while writing or closing
};

// Searched from the top, so the first row wins should two names share one value on a platform.
constexpr FileErrorRule kFileErrorRules[] = {
    {ENOENT, "Path not found", "Device I/O error"},
    {ENOTDIR, "Path not found", "Device I/O error"},
    {ENAMETOOLONG, "Bad file name", "Device I/O error"},
    {EISDIR, "Path/File access error", "Device I/O error"},
    {EACCES, "Path/File access error", "Device I/O error"},
    {ELOOP, "Path/File access error", "Device I/O error"},
    {ETXTBSY, "Path/File access error", "Device I/O error"},
    {EROFS, "Permission denied", "Device I/O error"},
    {EPERM, "Permission denied", "Device I/O error"},
    {EAGAIN, "Permission denied", "Device I/O error"},
    {EMFILE, "Too many files", "Device I/O error"},
    {ENFILE, "Too many files", "Device I/O error"},
    {ENOSPC, "Too many files", "Disk full"},
#ifdef EDQUOT
    {EDQUOT, "Too many files", "Disk full"},
#endif
    {EFBIG, "Path/File access error", "Disk full"},   // the file-size limit
    {ENXIO, "Device unavailable", "Device I/O error"},
    {ENODEV, "Device unavailable", "Device I/O error"},
    {kNoMediumError, "Disk not ready", "Device I/O error"},
    {kInUseError, "Permission denied", "Device I/O error"},   // named too (kInUseReason)
    {EIO, "Device I/O error", "Device I/O error"},
};

}  // namespace

const char* FileErrorMessage(int error, FileStage stage) {
  for (const FileErrorRule& rule : kFileErrorRules) {
    if (rule.error == error) return stage == FileStage::kOpen ? rule.onOpen : rule.onWrite;
  }
  // EINVAL, for one, has no row and ends here. Zero is not treated as success, so call this only
  // after a refusal.
  return stage == FileStage::kOpen ? "Path/File access error" : "Device I/O error";
}

void RaiseFileError(int error, FileStage stage) {
  // The stage still picks the message: "Permission denied" on opening, "Device I/O error" on
  // writing. A handler that wants the reason must catch this type ahead of its base FatalError.
  if (error == kInUseError) throw ExplainedFileError{{FileErrorMessage(error, stage)}, kInUseReason};
  RaiseFatalError(FileErrorMessage(error, stage));
}

}  // namespace orbwrite
