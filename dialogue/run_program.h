#pragma once

#include "console/platform.h"
#include "dialogue/file_error.h"
#include "dialogue/file_system.h"

namespace orbwrite {

// One whole run: banner, element entry, summary, the three lines, the file name and
// the output file, named relative to `folder` and written through `files`. Returns the exit status: 0 after a normal end or a break, 255
// after a fatal error or when the standard output could not be written. The caller
// ends the process; a test or fuzzer reads the status instead.
int RunProgram(Platform& platform, OutputFolder folder, FileSystem& files);

}  // namespace orbwrite
