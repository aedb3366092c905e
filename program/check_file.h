#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/outcome.h"
#include "files/file_system.h"

namespace orbwrite {

// The exit status of a --check that found faults.
inline constexpr int kExitFaultsFound = 1;

// What --check and --list ask: an answer about a file of sets, with no dialogue.
struct FileQuery {
  enum class Kind { kCheck, kList };
  Kind kind = Kind::kCheck;
  std::string file;                   // as the command line names it
  std::optional<double> maxAgeDays;   // --max-age DAYS, with --check
};

// Answers the query about the file `query.file` (relative to `folder`): the lines of
// the answer go to `output` as they are made, and the line for the standard error, if
// there is one, to `error` ("orbwrite: sats.tle: Path not found\n"). Returns the exit
// status:
// - --check: each fault of the file (set_file_check.h) a line, "FILE:LINE:COLUMN: what
//   is wrong", epochs older than `maxAgeDays` before `now` among them; of a file of OMM
//   records, at each record's line, its refusal, or the values its set's columns cannot
//   hold, its warnings and its epoch's age, as --from's StartFromOmm finds them;
//   kExitNormal and nothing written when there is none, else kExitFaultsFound;
// - --list: each set a line, its catalogue number (digits, an Alpha-5 number read),
//   name (empty for a two-line set) and epoch (line 1's columns 19-32) separated by
//   tabs; kExitNormal;
// - kExitFatal, with nothing on `output`, for a file that cannot be read or is longer
//   than kMostBytesRead, and for --list one that holds anything but sets.
int RunFileQuery(FileSystem& files, OutputFolder folder, const FileQuery& query,
                 std::chrono::system_clock::time_point now, const std::function<void(std::string_view)>& output,
                 std::string& error);

// The query about a file of the machine's, at the time of the system's clock, written
// to the standard output and error (their control bytes shown as "?" on a terminal);
// its exit status, kExitFatal when the standard output cannot be written.
int AnswerFileQuery(const FileQuery& query);

}  // namespace orbwrite
