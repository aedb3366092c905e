#include "program/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/plain_text.h"
#include "console/console.h"
#include "console/terminal_text.h"
#include "dialogue/element_fields.h"
#include "elements/launch_slip.h"
#include "files/file_system.h"
#include "program/version.h"

namespace orbwrite {

namespace {

// The usage, in two parts: the --answer option's field names come between them, from
// the field table.
constexpr char kUsageToAnswer[] =
    "Usage: orbwrite [--from FILE [--sat SET] [--slip MINUTES]] [--add] [-o FILE]\n"
    "                [--heights] [--line-ends lf|crlf] [--strict]\n"
    "                [--answer FIELD=TEXT]...\n"
    "       orbwrite --check FILE [--max-age DAYS] | --list FILE\n"
    "Writes one satellite's Keplerian elements as a NORAD two-line element set: asks\n"
    "for the fifteen values one prompt at a time, shows the title line and lines 1\n"
    "and 2, and writes the three lines to the file named at the last prompt.\n"
    "With redirected input each byte is a typed key and CR, LF or CR LF end an\n"
    "answer: the fifteen answers and the file name, one a line:\n"
    "  orbwrite < answers.txt\n"
    "At a terminal a doubtful answer is asked again, with its plain meaning in the\n"
    "editor where it has one (Enter takes it, Up brings back the answer as typed).\n"
    "At a terminal, an answer's number (1-15) after the lines asks that answer again,\n"
    "and a file of other sets (or, with --add, a set of another name) is replaced\n"
    "only after a key: r, or a to add the set as --add does (y for the name).\n"
    "On a POSIX terminal a set (two or three lines, or an OMM record as KEY = value\n"
    "lines) pasted at a prompt starts the answers again from it, as --from would.\n"
    "The epoch may be a UTC date and time: 2026-12-26T12:25:40.123Z, with a blank\n"
    "for the T, without the Z (or with \" UTC\" for it), without seconds or any\n"
    "decimals of a second, or a date alone (its midnight). At a terminal the\n"
    "summary shows its date and age.\n"
    "\n"
    "      --from FILE    start each answer from a set in FILE (a file of two- or\n"
    "                     three-line sets, other text around them skipped, or of\n"
    "                     OMM records in CSV, KEY = value lines, JSON or XML);\n"
    "                     Enter, or an empty redirected line, keeps it\n"
    "      --sat SET      the set of FILE: its catalogue number (25544, E8493 or\n"
    "                     25544U), its name, or the start of one set's name, or a\n"
    "                     record's OBJECT_ID (1998-067A, 98067A); needed when FILE\n"
    "                     holds more than one\n"
    "      --slip MINUTES start from the --from set moved to a launch MINUTES later\n"
    "                     (a signed decimal: 37.5, -1440): the epoch moved, the node\n"
    "                     turned with the Earth; an --answer of epoch or node is\n"
    "                     taken as given\n"
    "      --answer FIELD=TEXT\n"
    "                     start FIELD's answer from TEXT, not the --from set's value\n"
    "                     (once for each field); FIELD, in prompt order, is one of:\n";
constexpr char kUsageAfterAnswer[] =
    "                     (with --heights perigee-height and apogee-height in place\n"
    "                     of eccentricity and motion)\n"
    "                     With --from or --answer, redirected input that ends early\n"
    "                     keeps every answer not yet given, but not the file name\n"
    "      --add          the file written may hold other sets: the set replaces the\n"
    "                     one of its catalogue number, or goes at the end; the others\n"
    "                     stay as they are, and a new title takes the file's style\n"
    "  -o, --output FILE  write to FILE, without asking for a file name\n"
    "      --line-ends lf|crlf\n"
    "                     end the lines written with LF or CR LF (without: CR LF,\n"
    "                     and with --add the file's own)\n"
    "      --strict       with redirected answers, the first warning on the standard\n"
    "                     error ends the run before any file is touched (status 3)\n"
    "      --heights      ask the perigee and apogee heights in km (above 6378.135\n"
    "                     km) at prompts 8 and 11, in place of the eccentricity and\n"
    "                     the mean motion, which are worked out from them and the\n"
    "                     inclination as SGP4 reads them; a perigee below the surface\n"
    "                     or above the apogee is refused (redirected: status 255)\n"
    "      --check FILE   name every fault of the sets (or OMM records) in FILE, as\n"
    "                     FILE:LINE:COLUMN: what is wrong (status 1 when any)\n"
    "      --max-age DAYS with --check, an epoch more than DAYS days old is a fault\n"
    "      --list FILE    each set or record of FILE: number, name, epoch, tabbed\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the name and version and exit\n"
    "\n"
    "Examples:\n"
    "  orbwrite --from sats.tle --sat 25544 --answer epoch=24001.5 --add \\\n"
    "    -o sats.tle < /dev/null\n"
    "      updates the epoch of one satellite in a file of many; the end of the\n"
    "      input keeps the other answers, and the other sets stay\n"
    "  orbwrite --add -o sats.tle\n"
    "      adds a new satellite, typed at the prompts, to sats.tle\n"
    "  yes '' | head -n 16 | orbwrite --from iss.tle\n"
    "      shows a TLE's elements in the summary, and writes nothing (the sixteenth\n"
    "      empty line is the file name)\n"
    "\n"
    "Exit status: 0, 1 when --check found faults, 2 for a refused command line, 3 for\n"
    "a warning with --strict, 255 after a fatal error or for a --from set, --add\n"
    "file, -o file or --check/--list file that cannot be used.\n"
    "The answers, the editing keys and the file format: man orbwrite\n";

// One line, the pointer to --help at its end.
Refusal UsageError(const std::string& message) {
  return {message + " (orbwrite --help lists the options)", kExitUsage};
}

CommandLine Refused(const std::string& message) { return {false, {}, "", UsageError(message)}; }

// The usage with the fields' short names, ", " between them, in rows from column 22
// that end by column 80.
std::string UsageText() {
  constexpr std::size_t kIndent = 21, kWidth = 80;
  std::string usage = kUsageToAnswer;
  std::string row(kIndent, ' ');
  for (std::size_t i = 0; i < kElementFields.size(); ++i) {
    const std::string name = std::string(kElementFields[i].shortName) + (i + 1 < kElementFields.size() ? "," : "");
    if (row.size() > kIndent && row.size() + 1 + name.size() > kWidth) {
      usage += row + "\n";
      row.assign(kIndent, ' ');
    }
    row += (row.size() > kIndent ? " " : "") + name;
  }
  return usage + row + "\n" + kUsageAfterAnswer;
}

// --answer FIELD=TEXT: TEXT goes to the field of that short name, once a field, among
// the prompts of the run (those of --heights with it, wherever it stands: the
// answers are taken once all the options are). A CR or LF ends a typed answer, so no
// answer holds one (a name holding one would be several lines of the file).
MaybeRefusal TakeAnswer(std::string_view argument, RunOptions& options) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    return UsageError("option '--answer' takes FIELD=TEXT, not '" + std::string(argument) + "'");
  }
  const std::string name(argument.substr(0, equals));
  const FieldTable& fields = options.heights ? kHeightFields : kElementFields;
  const ElementField* field = FieldNamed(name, fields);
  if (field == nullptr && options.heights && FieldNamed(name) != nullptr) {
    return UsageError("--answer " + name + "= does not go with --heights, which works it out from the heights");
  }
  if (field == nullptr) return UsageError("unknown field '" + name + "' for --answer");
  std::optional<std::string>& answer = options.answers[static_cast<std::size_t>(field - fields.data())];
  if (answer) return UsageError("--answer names field '" + name + "' twice");
  if (argument.find_first_of("\r\n", equals) != std::string_view::npos) {
    return UsageError("--answer gives field '" + name + "' a line end, which no answer holds");
  }
  answer = argument.substr(equals + 1);
  return std::nullopt;
}

// A name the file system refuses whatever the folder holds: empty, holding what no
// name may hold, or with a part longer than a file's name may be.
bool IsBadOutputName(std::string_view name) {
  return name.empty() || IsBadFileName(name) || HasPartLongerThanAFileName(name);
}

// The options, by their short name ('\0': none) and their long one; an option that
// takes an argument says where it goes.
// The texts of the options that answer about a file instead of running (--check, --list).
struct QueryTexts {
  std::optional<std::string> check, list, maxAge;
};

struct Option {
  char shortName;
  std::string_view longName;
  std::string* (*argumentIn)(RunOptions& options);   // nullptr: takes none, or ...
  std::string* (*queryArgumentIn)(QueryTexts& query) = nullptr;   // ... an answer's, or ...
  // ... one read once all the options are taken, each time the option is given (a
  // refusal when it is not an argument the option takes).
  MaybeRefusal (*readArgument)(std::string_view argument, RunOptions& options) = nullptr;
};

bool TakesArgument(const Option& option) {
  return option.argumentIn != nullptr || option.queryArgumentIn != nullptr || option.readArgument != nullptr;
}

// A --max-age: a positive number of days, decimals allowed ("30", "0.5", "7.").
std::optional<double> PositiveDays(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const bool digitsOnly = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                          std::all_of(fraction.begin(), fraction.end(), IsDigit);
  if (!digitsOnly || whole.size() + fraction.size() == 0) return std::nullopt;
  double days = 0;
  const std::string number = std::string(whole.empty() ? "0" : whole) + "." + std::string(fraction) + "0";
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), days);
  if (error != std::errc() || end != number.data() + number.size() || !(days > 0) || !std::isfinite(days)) {
    return std::nullopt;
  }
  return days;
}

constexpr Option kOptions[] = {
    {'\0', "from", [](RunOptions& options) { return &options.fromFile.emplace(); }},
    {'\0', "sat", [](RunOptions& options) { return &options.sat.emplace(); }},
    {'o', "output", [](RunOptions& options) { return &options.outputFile.emplace(); }},
    {'\0', "add", nullptr},
    {'\0', "strict", nullptr},
    {'\0', "heights", nullptr},
    {'\0', "check", nullptr, [](QueryTexts& query) { return &query.check.emplace(); }},
    {'\0', "max-age", nullptr, [](QueryTexts& query) { return &query.maxAge.emplace(); }},
    {'\0', "list", nullptr, [](QueryTexts& query) { return &query.list.emplace(); }},
    {'\0', "line-ends", [](RunOptions& options) { return &options.lineEnd.emplace(); }},
    {'\0', "answer", nullptr, nullptr, TakeAnswer},
    {'\0', "slip", [](RunOptions& options) { return &options.slip.emplace(); }},
    {'h', "help", nullptr},
    {'\0', "version", nullptr},
};

const Option* LongOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.longName == name) return &option;
  }
  return nullptr;
}

const Option* ShortOption(char name) {
  for (const Option& option : kOptions) {
    if (option.shortName != '\0' && option.shortName == name) return &option;
  }
  return nullptr;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  CommandLine commandLine;
  RunOptions& options = commandLine.options;
  std::string firstAnswer;   // --help or --version, the first one given
  QueryTexts query;
  std::vector<std::string> writtenOptions;   // as written, but for --check, --max-age and --list
  std::map<const std::string*, int> argumentOf;   // the argument each option's text came from
  // The arguments read once every option is taken, in their order.
  std::vector<std::pair<MaybeRefusal (*)(std::string_view, RunOptions&), std::string_view>> readLater;

  // Does what `option`, as it was written ("--output", "-o"), asks; its argument is
  // `attached` when it came with it ("--output=x", "-ox"), else the next argument.
  // A refusal when the argument is missing.
  int index = 1;
  auto take = [&](const Option& option, std::string_view written,
                  std::optional<std::string_view> attached) -> MaybeRefusal {
    if (option.queryArgumentIn == nullptr) writtenOptions.emplace_back(written);
    if (!TakesArgument(option)) {
      if (option.longName == "add") options.addsSet = true;
      else if (option.longName == "strict") options.strict = true;
      else if (option.longName == "heights") options.heights = true;
      else if (firstAnswer.empty()) firstAnswer = "--" + std::string(option.longName);
      return std::nullopt;
    }
    if (!attached) {
      if (index + 1 >= argc) return UsageError("option '" + std::string(written) + "' needs an argument");
      attached = argv[++index];
    }
    if (option.readArgument) {
      readLater.emplace_back(option.readArgument, *attached);
      return std::nullopt;
    }
    std::string* text = option.argumentIn ? option.argumentIn(options) : option.queryArgumentIn(query);
    *text = *attached;
    argumentOf[text] = index;
    return std::nullopt;
  };

  bool optionsEnded = false;
  for (; index < argc; ++index) {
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
      const Option* option = LongOption(name);
      if (option == nullptr) return Refused("unknown argument '" + std::string(argument) + "'");
      const std::string written = "--" + std::string(name);
      std::optional<std::string_view> attached;
      if (equals != std::string_view::npos) {
        if (!TakesArgument(*option)) return Refused("option '" + written + "' takes no argument");
        attached = argument.substr(equals + 1);
      }
      if (MaybeRefusal refusal = take(*option, written, attached)) return {false, {}, "", std::move(refusal)};
      continue;
    }

    // Short options, one or several behind one "-"; one that takes an argument takes
    // the rest, or the next argument.
    for (std::size_t at = 1; at < argument.size(); ++at) {
      const Option* option = ShortOption(argument[at]);
      if (option == nullptr) return Refused("unknown argument '" + std::string(argument) + "'");
      std::optional<std::string_view> attached;
      if (TakesArgument(*option) && at + 1 < argument.size()) attached = argument.substr(at + 1);
      if (MaybeRefusal refusal = take(*option, std::string{'-', argument[at]}, attached)) {
        return {false, {}, "", std::move(refusal)};
      }
      if (TakesArgument(*option)) break;
    }
  }

  for (const auto& [read, argument] : readLater) {
    if (MaybeRefusal refusal = read(argument, options)) return {false, {}, "", std::move(refusal)};
  }

  // The file names, before they are judged: on Windows each keeps the characters of
  // its argument, those the code page of names lacks included. Two names that the
  // code page makes alike could not each be told from the other (--check and --list
  // take one name alone, so the two are those of --from and -o).
  bool alike = false;
  for (const std::optional<std::string>* name : {&options.fromFile, &options.outputFile, &query.check, &query.list}) {
    if (*name && !KeepNameFromCommandLine(argumentOf[&**name], **name)) alike = true;
  }

  // --check and --list answer about a file alone: no dialogue, so no option of one.
  if (query.check || query.list) {
    const std::string_view alone = query.check ? "--check" : "--list";
    const std::string& file = query.check ? *query.check : *query.list;
    if (query.check && query.list) return Refused("--check and --list go alone, not together");
    if (query.list && query.maxAge) writtenOptions.insert(writtenOptions.begin(), "--max-age");
    if (!writtenOptions.empty()) {
      return Refused(std::string(alone) + (query.check ? " takes no option but --max-age" : " takes no other option") +
                     ", not '" + writtenOptions.front() + "'");
    }
    if (file.empty()) return Refused("option '" + std::string(alone) + "' needs a file name");
  }
  if (query.maxAge && !query.check) return Refused("--max-age needs --check");
  std::optional<double> maxAgeDays;
  if (query.maxAge && !(maxAgeDays = PositiveDays(*query.maxAge))) {
    return Refused("--max-age needs a positive number of days, not '" + *query.maxAge + "'");
  }
  if (query.check) return {false, {}, "", std::nullopt, FileQuery{FileQuery::Kind::kCheck, *query.check, maxAgeDays}};
  if (query.list) return {false, {}, "", std::nullopt, FileQuery{FileQuery::Kind::kList, *query.list, std::nullopt}};

  if (alike) {
    return Refused("the names given to --from and -o cannot be told apart in the console's code page: '" +
                   *options.fromFile + "' and '" + *options.outputFile + "'");
  }
  if (options.fromFile && options.fromFile->empty()) return Refused("option '--from' needs a file name");
  if (options.sat && !options.fromFile) return Refused("--sat needs --from");
  if (options.slip && !IsSlipMinutes(*options.slip)) {
    return Refused("--slip takes minutes as a signed decimal (37.5, -1440), not '" + *options.slip + "'");
  }
  if (options.slip && !options.fromFile) return Refused("--slip needs --from");
  if (options.lineEnd) {
    // Taken as its name, kept as the bytes it writes.
    std::string name = *options.lineEnd;
    for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (name != "lf" && name != "crlf") {
      return Refused("option '--line-ends' takes lf or crlf, not '" + *options.lineEnd + "'");
    }
    *options.lineEnd = name == "lf" ? "\n" : "\r\n";
  }
  if (options.outputFile && IsBadOutputName(*options.outputFile)) {
    return Refused("Bad file name for --output");
  }
  if (!firstAnswer.empty()) {
    return {false, {}, firstAnswer == "--version" ? "orbwrite " ORBWRITE_VERSION "\n" : UsageText(), std::nullopt};
  }
  return commandLine;
}

int AnswerCommandLine(const CommandLine& commandLine) {
  if (commandLine.refusal) {
    std::string error = "orbwrite: " + commandLine.refusal->message + "\n";
    if (::isatty(STDERR_FILENO) == 1) error = SafeLinesForTerminal(error, DisplayOfThisTerminal());
    std::fwrite(error.data(), 1, error.size(), stderr);
  }
  std::fwrite(commandLine.output.data(), 1, commandLine.output.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const std::string warning = "orbwrite: " + LostOutputWarning(errno) + "\n";
    std::fwrite(warning.data(), 1, warning.size(), stderr);
    return kExitFatal;
  }
  return commandLine.refusal ? commandLine.refusal->exitStatus : kExitNormal;
}

}  // namespace orbwrite
