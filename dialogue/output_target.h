#pragma once

#include <sys/stat.h>

#include <string>

#include "dialogue/file_descriptor.h"
#include "dialogue/output_file.h"

namespace orbwrite {

// The file an output name stands for once the symbolic links at its end are followed:
// the folder that holds it and its one-component name there. A name whose last
// component is a folder ("x/", ".", "..") has no such file: `folder` stays closed
// and `path` is the name to open as it is.
struct OutputTarget {
  std::string path;         // from the output folder, after the links
  FileDescriptor folder;    // the folder holding the file (readable when it can be)
  std::string name;         // the file's name in `folder`
  bool exists = false;
  struct stat status {};    // of the file itself (never of a link), when it exists
};

// Follows the links at the end of `name` (at most 40), each relative target against
// the link's own folder. In a confined folder every step stays beneath it. A refusal
// of the file system ends the run with its fatal message.
OutputTarget ResolveOutputTarget(OutputFolder folder, std::string_view name);

// openat in `folder`; when it is confined, openat2 refusing every way out of it.
int OpenBeneath(OutputFolder folder, const char* path, int flags, mode_t mode);

}  // namespace orbwrite
