#pragma once

#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/file_system.h"

namespace orbwrite {

// The file an output name stands for once the symbolic links at its end are followed:
// the folder that holds it and its one-component name there. A name whose last
// component is a folder ("x/", ".", "..") has no such file: `folder` stays closed
// and `path` is the name to open as it is. So has a link that only the system can
// follow (to a pipe or a socket, in /proc/self/fd): `path` is that link, `status` the
// file it reaches.
struct OutputTarget {
  std::string path;         // from the output folder, after the links
  OpenedFile folder;        // the folder holding the file (readable when it can be)
  std::string name;         // the file's name in `folder`
  bool exists = false;
  FileStatus status;        // of the file itself (never of a link), when it exists
};

// Follows the links at the end of `name` (at most 40), each relative target against
// the link's own folder. In a confined folder every step stays beneath it. In a
// sticky folder that everyone may write, a link or a regular file of another user
// than the program's and the folder owner's is refused as the system refuses it
// ("Path/File access error"). A refusal of the file system ends the run with its
// fatal message.
OutputTarget ResolveOutputTarget(FileSystem& files, OutputFolder folder, std::string_view name);

}  // namespace orbwrite
