#include <chrono>

#include "base/ending_signals.h"
#include "conversions/x87_precision.h"
#include "program/command_line.h"
#include "files/file_system.h"
#include "program/run_program.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/windows_platform.h"
#include "files/windows_names.h"
using SystemPlatform = orbwrite::WindowsPlatform;
#else
#include "console/terminal_platform.h"
using SystemPlatform = orbwrite::TerminalPlatform;
#endif

namespace {

int Run(int argc, const char* const argv[]) {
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
                              commandLine.options, std::chrono::system_clock::now());
}

}  // namespace

#ifdef _WIN32
// Windows gives the arguments in UTF-16 here (the mingw build links with -municode),
// whatever the system's code page can hold; they are read as the bytes of typed
// names, and the file names among them keep their own characters for the file calls.
int wmain(int argc, wchar_t* wideArgv[]) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(orbwrite::ArgumentBytes(static_cast<std::size_t>(i), wideArgv[i]));
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  return Run(argc, argv.data());
}
#else
int main(int argc, char* argv[]) { return Run(argc, argv); }
#endif
