#include <csignal>

#include "dialogue/command_line.h"
#include "dialogue/file_system.h"
#include "dialogue/run_program.h"
#include "console/terminal_platform.h"

int main(int argc, char* argv[]) {
  const orbwrite::CommandLine commandLine = orbwrite::ReadCommandLine(argc, argv);
  if (!commandLine.runsDialogue) return orbwrite::AnswerCommandLine(commandLine);
  // A file-size limit then fails the write (EFBIG), which the run reports, instead of
  // killing the process with the output file half written.
  std::signal(SIGXFSZ, SIG_IGN);
  orbwrite::TerminalPlatform platform;
  return orbwrite::RunProgram(platform, orbwrite::WorkingFolder(), orbwrite::SystemFileSystem(),
                              commandLine.options);
}
