#pragma once

#include <optional>
#include <string>

#include "base/outcome.h"
#include "program/check_file.h"
#include "program/run_options.h"

namespace orbwrite {

// What the command line asks for. The options follow GNU conventions: a long option's
// argument after "=" or as the next argument, a short one's right behind it or as the
// next argument, short options written together ("-ho x"), and "--" ends the options.
// --help and --version answer at once and end the process before the dialogue starts:
//   orbwrite                    -> the dialogue runs
//   orbwrite --from iss.tle -o new.tle --add
//                               -> the dialogue runs with those options
//   orbwrite --help, -h         -> the usage on the standard output, status 0
//   orbwrite --version          -> "orbwrite <version>" on the standard output, status 0
//   orbwrite -x, orbwrite x     -> "orbwrite: unknown argument '-x' (orbwrite --help
//                                  lists the options)", one line on the standard
//                                  error, status 2
//   orbwrite --from             -> "orbwrite: option '--from' needs an argument (...)",
//                                  status 2
//   orbwrite --from=            -> "orbwrite: option '--from' needs a file name (...)",
//                                  status 2
//   orbwrite --check sats.tle [--max-age 30], orbwrite --list sats.tle
//                               -> `query`: the answer about the file, no dialogue;
//                                  any other option beside them is refused
// A refusal anywhere wins over --help and --version; otherwise the first of those
// decides. --sat without --from (an empty --sat too), and an output name that no file
// can have (empty, holding "*", "?" or a control byte, or a part longer than 255), and
// an --answer without "=", of an unknown field or of a field named before, are refused
// the same way; so is --answer of the eccentricity or the mean motion with --heights,
// which works them out (the heights' fields, without it, are unknown ones).
struct CommandLine {
  bool runsDialogue = true;
  RunOptions options;
  std::string output;     // --help's or --version's answer, for the standard output
  MaybeRefusal refusal;   // for the standard error, after "orbwrite: "
  std::optional<FileQuery> query = std::nullopt;   // --check or --list: runs no dialogue
};

CommandLine ReadCommandLine(int argc, const char* const argv[]);

// Writes the output and the refusal of a command line that does not run the dialogue,
// and returns its exit status: the refusal's (kExitUsage), kExitNormal, or kExitFatal
// when the standard output could not be written.
int AnswerCommandLine(const CommandLine& commandLine);

}  // namespace orbwrite
