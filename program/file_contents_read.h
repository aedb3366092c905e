#pragma once

#include <string>

#include "elements/file_contents.h"
#include "files/file_system.h"

namespace orbwrite {

// The contents of the file `path` (relative to `folder`) for --from and --list, its
// bytes read once as they come (FileContentsReader), so that a pipe (`--from
// <(cat bulletin.txt)`) is read as a file is. 0, or the error number of the read's
// refusal (ReadFileInPieces: kMoreThanMostBytesRead past kMostBytesRead), with
// `contents` then as it was.
int ReadContentsOfFile(FileSystem& files, OutputFolder folder, const std::string& path, const ContentsTakers& takers,
                       FileContents& contents);

}  // namespace orbwrite
