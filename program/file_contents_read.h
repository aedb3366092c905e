#pragma once

#include <string>

#include "elements/file_contents.h"
#include "files/file_system.h"

namespace orbwrite {

// The contents of the file `path` (relative to `folder`) for --from, --list and
// --check, its bytes read as they come (FileContentsReader): a pipe (`--from
// <(cat bulletin.txt)`) once, a regular file a second time only where its text is
// to be skipped (a bulletin). 0, or the error number of the read's
// refusal (ReadFileInPieces: kMoreThanMostBytesRead past kMostBytesRead), with
// `contents` then as it was.
int ReadContentsOfFile(FileSystem& files, OutputFolder folder, const std::string& path, const ContentsTakers& takers,
                       FileContents& contents);

}  // namespace orbwrite
