#pragma once

#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/file_system.h"

namespace orbwrite {

// A name refused with "Bad file name" before any call is made: it holds "*", "?" or a
// control byte (0 to 31, 127).
bool IsBadFileName(std::string_view name);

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
//
// With `addsSet` the file may hold other element sets: an existing regular file is
// read, and its new contents are its own with the three lines in place of the set of
// their catalogue number, or at its end (set_file_update.h); a file that holds
// anything else is not written, and the refusal says why. A stream, a device or a
// FIFO is not read: it gets the three lines alone.
struct ElementFileWrite {
  FileWritten written = FileWritten::kCreated;   // whether a file of that name existed before
  std::string refusal;   // the file was not written: it is no file of element sets
  std::string warning;   // the catalogue number stands twice: names the set left as it is
};
ElementFileWrite WriteElementFile(FileSystem& files, OutputFolder folder, std::string_view name,
                                  std::string_view titleLine, std::string_view line1,
                                  std::string_view line2, bool addsSet = false);

// The refusal that writing to `name` would meet now, found before the dialogue without
// creating or changing anything: a folder in the name that does not exist, a folder
// by that name, a link the writer refuses to follow, and with `addsSet` an existing
// file that cannot be read or holds anything but element sets. A fatal message comes
// after the name ("x/out.tle: Path not found"); a file of anything else is named as
// the write names it. Empty when the write may go ahead, which checks all again.
std::string CheckOutputFile(FileSystem& files, OutputFolder folder, std::string_view name, bool addsSet);

}  // namespace orbwrite
