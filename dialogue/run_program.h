#pragma once

#include "console/platform.h"

namespace orbwrite {

// One whole run: banner, element entry, summary, the three lines, the file name and
// the output file. Returns the exit status: 0 after a normal end or a break, 255
// after a fatal error or when the standard output could not be written. The caller
// ends the process; a test or fuzzer reads the status instead.
int RunProgram(Platform& platform);

}  // namespace orbwrite
