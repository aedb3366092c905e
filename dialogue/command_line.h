#pragma once

#include <string>

namespace orbwrite {

// What the command line asks for. The program takes no arguments; the only ones it
// knows answer at once and end the process before the dialogue starts:
//   orbwrite              -> the dialogue runs
//   orbwrite --help, -h   -> the usage on the standard output, status 0
//   orbwrite --version    -> "orbwrite 9512" on the standard output, status 0
//   orbwrite -x           -> "orbwrite: unknown argument '-x'" and the --help hint on
//                            the standard error, status 2
// An unknown argument anywhere wins over --help and --version; otherwise the first
// argument decides.
struct CommandLine {
  bool runsDialogue = true;
  std::string output;  // for the standard output
  std::string error;   // for the standard error
  int exitStatus = 0;
};

CommandLine ReadCommandLine(int argc, const char* const argv[]);

// Writes the output and the error of a command line that does not run the dialogue,
// and returns its exit status, or 255 when the standard output could not be written.
int AnswerCommandLine(const CommandLine& commandLine);

}  // namespace orbwrite
