#pragma once

#include <string_view>

#include "dialogue/file_error.h"
#include "dialogue/file_system.h"

namespace orbwrite {

// Whether the name was a new file or one that existed.
enum class FileWritten { kCreated, kReplaced };

// Writes the three lines, each followed by CR LF, through `files` to the file `name`
// in `folder`, following symbolic links to the file they point at. A name that is the
// program's own standard output or error gets the lines written to that stream. A
// link whose target is not a path (a pipe's) is opened as it is. A new file, or an
// existing regular file with one name, is written beside it under a temporary name,
// synced and renamed over it, so that a failure leaves the old file as it was. The
// file is written in place (written over from its first byte, under a lock, then cut
// after the last) when the folder lets no file be created but the file can be
// written, when the copy could not be given the old file's owner, when it has more
// than one name, and when it is not a regular file (a device, a FIFO). Every refusal
// ends the run with its fatal message; a file written in place is kept as it was when
// the first write is refused, and holds what reached it over its old bytes after.
// Returns whether a file of that name existed before.
FileWritten WriteElementFile(FileSystem& files, OutputFolder folder, std::string_view name,
                             std::string_view titleLine, std::string_view line1,
                             std::string_view line2);

}  // namespace orbwrite
