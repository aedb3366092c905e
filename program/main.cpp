#include "base/ending_signals.h"
#include "conversions/x87_precision.h"
#include "program/command_line.h"
#include "files/file_system.h"
#include "program/run_program.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "console/windows_platform.h"
using SystemPlatform = orbwrite::WindowsPlatform;
#else
#include "console/terminal_platform.h"
using SystemPlatform = orbwrite::TerminalPlatform;
#endif

int main(int argc, char* argv[]) {
#ifdef _WIN32
  // The answers to the options are written through the C runtime: as bytes, not with
  // LF turned into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  orbwrite::EnsureExtendedPrecision();
#endif
  // Process-wide, before anything is written: a file-size limit fails the write, which
  // the run reports, instead of killing the process with the output file half written.
  orbwrite::FailWritesBeyondTheSizeLimit();
  const orbwrite::CommandLine commandLine = orbwrite::ReadCommandLine(argc, argv);
  if (commandLine.query) return orbwrite::AnswerFileQuery(*commandLine.query);
  if (!commandLine.runsDialogue) return orbwrite::AnswerCommandLine(commandLine);
  SystemPlatform platform;
  return orbwrite::RunProgram(platform, orbwrite::WorkingFolder(), orbwrite::SystemFileSystem(),
                              commandLine.options);
}
