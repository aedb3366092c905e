#include "dialogue/run_program.h"
#include "console/terminal_platform.h"

int main() {
  orbwrite::TerminalPlatform platform;
  return orbwrite::RunProgram(platform);
}
