/*
 * Turns the arguments into a CommandLine value and, for one that does not run the dialogue, writes
 * its texts and gives the exit status. ReadCommandLine only decides and writes nothing, so its
 * result can be checked without capturing a stream; AnswerCommandLine does all the writing.
 */
#include "dialogue/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "console/terminal_text.h"

namespace orbwrite {

namespace {

constexpr char kUsage[] =
    "Usage: orbwrite\n"
    "Writes one satellite's Keplerian elements as a NORAD two-line element set: asks\n"
    "for the fifteen values one prompt at a time, shows the title line and lines 1\n"
    "and 2, and writes the three lines to the file named at the last prompt.\n"
    "It takes no arguments. With redirected input each byte is a typed key and CR,\n"
    "LF or CR LF end an answer: the fifteen answers and the file name, one a line:\n"
    "  orbwrite < answers.txt\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the name and version and exit\n"
    "\n"
    "The answers, the editing keys and the file format: man orbwrite\n";

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  if (argc <= 1) return {};
  // The loop returns at the first unknown argument, so past it argv[1] is one of the three known
  // spellings, and whatever is not --version asks for the usage.
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (argument != "--help" && argument != "-h" && argument != "--version") {
      return {false, "",
              "orbwrite: unknown argument '" + std::string(argument) +
                  "'\nTry 'orbwrite --help' for more information.\n",
              2};
    }
  }
  const std::string_view first = argv[1];
  return {false, first == "--version" ? "orbwrite " ORBWRITE_VERSION "\n" : kUsage, "", 0};
}

int AnswerCommandLine(const CommandLine& commandLine) {
  // Only a terminal gets the error through SafeLinesForTerminal; a redirected standard error
  // receives the argument's bytes as typed.
  const std::string error = ::isatty(STDERR_FILENO) == 1 ? SafeLinesForTerminal(commandLine.error) : commandLine.error;
  std::fwrite(error.data(), 1, error.size(), stderr);
  std::fwrite(commandLine.output.data(), 1, commandLine.output.size(), stdout);
  // Standard output is buffered, so a full disk may show only at the flush; ferror also catches a
  // failure that an earlier write left behind.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const std::string warning = "orbwrite: " + LostOutputWarning(errno) + "\n";
    std::fwrite(warning.data(), 1, warning.size(), stderr);
    return 255;
  }
  return commandLine.exitStatus;
}

}  // namespace orbwrite
