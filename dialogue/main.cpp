#include "dialogue/command_line.h"
#include "dialogue/run_program.h"
#include "console/terminal_platform.h"

int main(int argc, char* argv[]) {
  const orbwrite::CommandLine commandLine = orbwrite::ReadCommandLine(argc, argv);
  if (!commandLine.runsDialogue) return orbwrite::AnswerCommandLine(commandLine);
  orbwrite::TerminalPlatform platform;
  return orbwrite::RunProgram(platform);
}
