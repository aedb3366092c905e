#include "program/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/terminal_text.h"
#include "files/file_system.h"

namespace orbwrite {

namespace {

constexpr char kUsage[] =
    "Usage: orbwrite [--from FILE [--sat SET]] [--add] [-o FILE]\n"
    "Writes one satellite's Keplerian elements as a NORAD two-line element set: asks\n"
    "for the fifteen values one prompt at a time, shows the title line and lines 1\n"
    "and 2, and writes the three lines to the file named at the last prompt.\n"
    "With redirected input each byte is a typed key and CR, LF or CR LF end an\n"
    "answer: the fifteen answers and the file name, one a line:\n"
    "  orbwrite < answers.txt\n"
    "\n"
    "      --from FILE    start each answer from a set in FILE (a file of two- or\n"
    "                     three-line sets); Enter, or an empty redirected line, keeps it\n"
    "      --sat SET      the set of FILE: its catalogue number (25544, E8493) or its\n"
    "                     name; needed when FILE holds more than one\n"
    "      --add          the file written may hold other sets: the set replaces the\n"
    "                     one of its catalogue number, or goes at the end; the others\n"
    "                     stay as they are\n"
    "  -o, --output FILE  write to FILE, without asking for a file name\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the name and version and exit\n"
    "\n"
    "Examples:\n"
    "  printf '\\n\\n\\n%s\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n' 24001.50000000 |\n"
    "    orbwrite --from sats.tle --sat 25544 --add -o sats.tle\n"
    "      updates the epoch (the fourth answer) of one satellite in a file of many;\n"
    "      the empty lines keep the other answers, and the other sets stay\n"
    "  orbwrite --add -o sats.tle\n"
    "      adds a new satellite, typed at the prompts, to sats.tle\n"
    "  yes '' | head -n 16 | orbwrite --from iss.tle\n"
    "      shows a TLE's elements in the summary, and writes nothing (the sixteenth\n"
    "      empty line is the file name)\n"
    "\n"
    "Exit status: 0, or 2 for a refused command line, 255 after a fatal error or\n"
    "for a --from set, --add file or -o file that cannot be used.\n"
    "The answers, the editing keys and the file format: man orbwrite\n";

// One line, the pointer to --help at its end.
CommandLine Refused(const std::string& message) {
  return {false, {}, "", "orbwrite: " + message + " (orbwrite --help lists the options)\n", 2};
}

// A name the file system refuses whatever the folder holds: empty, holding what no
// name may hold, or with a part longer than a file's name may be.
bool IsBadOutputName(std::string_view name) {
  return name.empty() || IsBadFileName(name) || HasPartLongerThanAFileName(name);
}

// The options that take an argument, by their long name, and where it goes.
std::string* ArgumentOf(std::string_view name, RunOptions& options) {
  if (name == "from") return &options.fromFile.emplace();
  if (name == "sat") return &options.sat;
  if (name == "output") return &options.outputFile.emplace();
  return nullptr;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  CommandLine commandLine;
  RunOptions& options = commandLine.options;
  std::string firstAnswer;   // --help or --version, the first one given
  auto answers = [&](std::string_view option) {
    if (firstAnswer.empty()) firstAnswer = option;
  };

  bool optionsEnded = false;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      return Refused("unknown argument '" + std::string(argument) + "'");
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }

    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      const std::string_view name = argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
      const std::string option = "--" + std::string(name);
      if (std::string* value = ArgumentOf(name, options)) {
        if (equals != std::string_view::npos) {
          *value = argument.substr(equals + 1);
        } else if (index + 1 < argc) {
          *value = argv[++index];
        } else {
          return Refused("option '" + option + "' needs an argument");
        }
      } else if (name == "add" || name == "help" || name == "version") {
        if (equals != std::string_view::npos) return Refused("option '" + option + "' takes no argument");
        if (name == "add") options.addsSet = true;
        else answers(option);
      } else {
        return Refused("unknown argument '" + std::string(argument) + "'");
      }
      continue;
    }

    // Short options, one or several behind one "-"; -o takes the rest or the next one.
    for (std::size_t at = 1; at < argument.size(); ++at) {
      if (argument[at] == 'h') {
        answers("--help");
      } else if (argument[at] == 'o') {
        if (at + 1 < argument.size()) {
          options.outputFile = std::string(argument.substr(at + 1));
        } else if (index + 1 < argc) {
          options.outputFile = argv[++index];
        } else {
          return Refused("option '-o' needs an argument");
        }
        break;
      } else {
        return Refused("unknown argument '" + std::string(argument) + "'");
      }
    }
  }

  if (!options.sat.empty() && !options.fromFile) return Refused("--sat needs --from");
  if (options.outputFile && IsBadOutputName(*options.outputFile)) {
    return Refused("Bad file name for --output");
  }
  if (!firstAnswer.empty()) {
    return {false, {}, firstAnswer == "--version" ? "orbwrite " ORBWRITE_VERSION "\n" : kUsage, "", 0};
  }
  return commandLine;
}

int AnswerCommandLine(const CommandLine& commandLine) {
  const std::string error = ::isatty(STDERR_FILENO) == 1 ? SafeLinesForTerminal(commandLine.error) : commandLine.error;
  std::fwrite(error.data(), 1, error.size(), stderr);
  std::fwrite(commandLine.output.data(), 1, commandLine.output.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const std::string warning = "orbwrite: " + LostOutputWarning(errno) + "\n";
    std::fwrite(warning.data(), 1, warning.size(), stderr);
    return 255;
  }
  return commandLine.exitStatus;
}

}  // namespace orbwrite
