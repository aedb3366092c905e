#pragma once

#include <chrono>

#include "console/platform.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "program/run_options.h"

namespace orbwrite {

// One whole run: banner, element entry, summary, the three lines, the file name and
// the output file, named relative to `folder` and written through `files`. Returns
// the exit status: 0 after a normal end or a break, 255 after a fatal error or when
// the standard output could not be written. The caller ends the process; a test or
// fuzzer reads the status instead. A fatal error's report is on the standard output;
// when the standard error is another file (Platform::ErrorIsSameAsOutput), a line
// there names the field or the file and the message too, unless one there names its
// reason already.
//
// The options change the run so:
// - fromFile: the set it names (with sat) gives each prompt its starting answer. A set
//   that cannot be used is refused on the standard error before anything is shown,
//   with status 255, or 2 when sat is missing or names no set (starting_set.h). A
//   file of OMM records gives a record's values; one its columns cannot hold must
//   be changed (asked again on a terminal keyboard, else a fatal error).
// - outputFile: the file's name; the file-name prompt is not shown. A file that the
//   write would refuse now is refused on the standard error before anything is
//   shown, with status 255. A refusal by the write itself ends the run as a typed
//   name's does, except on a terminal keyboard: there its message is shown and the
//   file-name prompt comes with the refused name in the editor.
// - addsSet: the set goes in among the sets the file holds (add_set.h); with
//   fromFile, the file-name prompt starts from fromFile's name (not from a file of
//   OMM records). A file that holds
//   anything else is left unchanged: on a terminal keyboard the refusal is shown and
//   the name asked again; otherwise it is named on the standard error and the run
//   ends with "Path/File access error". A catalogue number that stands twice is
//   named in a warning on the standard error. A new or changed title line takes the
//   style of the file's titles; a kept name's is written as it stood.
// - lineEnd: the end of each line written (with addsSet, of the set's lines only).
// - answers: where the prompts of those fields start, in place of fromFile's answers
//   (or empty ones); kept or changed is judged against fromFile's set all the same.
//   With fromFile or answers, redirected input that ends before the last prompt
//   keeps the answers not yet given; at the file-name prompt its end is fatal still.
//
// On a terminal keyboard the summary's epoch row is followed by the epoch as a date
// and its age at `now` (ShowElements).
int RunProgram(Platform& platform, OutputFolder folder, FileSystem& files,
               const RunOptions& options = {},
               std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace orbwrite
