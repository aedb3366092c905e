#pragma once

#include <string>

#include "base/fatal_error.h"
#include "console/console.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "program/add_set.h"
#include "program/run_options.h"
#include "program/run_step.h"

namespace orbwrite {

// A fatal error of the file steps, with the file's name for the run's line on the
// standard error.
struct FileFatalError : FatalError {
  std::string fileName;
};

// The last step of a run: the file name, the questions about the file, then the file.
// On a terminal keyboard a refusal of the file shows its message and the name is asked
// again, the refused name in the editor, as it is when a question about the file asks
// for another name; the line after the file is written names it and says what became
// of it. The options: -o names the file (not asked for, unless a terminal keyboard
// asks again); --add puts the set in among the file's others, and with --from the name
// starts as the --from file's when `fromFileHoldsSets` (not a file of OMM records,
// which a set does not belong in, nor one of sets among other text, which --add does
// not write into). `runStep` follows the step for the fatal report;
// with redirected input a fatal error of the file is thrown as a FileFatalError.
void WriteToNamedFile(Console& console, OutputFolder folder, FileSystem& files, const RunOptions& options,
                      const SetLines& lines, RunStep& runStep, bool fromFileHoldsSets = true);

}  // namespace orbwrite
