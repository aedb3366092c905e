#include "program/check_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "base/plain_text.h"
#include "console/console.h"
#include "console/terminal_text.h"
#include "dialogue/omm_answers.h"
#include "dialogue/omm_epoch.h"
#include "elements/alpha5.h"
#include "elements/file_contents.h"
#include "elements/line_columns.h"
#include "elements/omm_file.h"
#include "elements/set_file_check.h"
#include "elements/set_file_reader.h"
#include "program/file_contents_read.h"

namespace orbwrite {

namespace {

// A line of the list: the number, the name and the epoch, separated by tabs.
std::string ListLine(std::string_view number, std::string_view name, std::string_view epoch) {
  std::string line(number);
  line.append("\t").append(name).append("\t").append(epoch).append("\n");
  return line;
}

std::string TrimmedValue(const OmmRecord& record, std::string_view key) {
  const std::string* value = OmmValue(record, key);
  return value ? Trim(*value) : std::string();
}

// A record as the list shows a set: the number, name and epoch of the set it makes; a
// record refused (a key missing, a value that is no number) has no set, and shows
// what its NORAD_CAT_ID, OBJECT_NAME and EPOCH say of them.
std::string RecordInList(const OmmRecord& record, const OmmStart& made) {
  if (made.refusal.empty()) {
    const std::optional<std::int32_t> number =
        ReadCatalogueNumber(InColumns(made.lines.line1, kCatalogueNumberColumns));
    return ListLine(number ? std::to_string(*number) : TrimmedValue(record, omm_key::kNoradNumber),
                    NameInTitle(made.lines.title), InColumns(made.lines.line1, kEpochColumns));
  }
  std::string number = TrimmedValue(record, omm_key::kNoradNumber);
  if (!number.empty() && number.size() < 10 && AllDigits(number)) number = std::to_string(std::stoi(number));
  const std::string name = TrimmedValue(record, omm_key::kObjectName);
  return ListLine(number, NameInTitle(name), EpochColumnsOf(TrimmedValue(record, omm_key::kEpoch)).value_or(""));
}

// A reader's refusal "gp.csv:3: why" as a fault of the check, "gp.csv:3:1: why".
std::string AsFault(std::string_view refusal, std::string_view fileName) {
  std::string fault(refusal);
  const std::size_t lineEnd = fault.find(": ", fileName.size() + 1);
  if (fault.starts_with(std::string(fileName) + ":") && lineEnd != std::string::npos) fault.insert(lineEnd, ":1");
  return fault + "\n";
}

// The faults of a record of an OMM file, each a line at the line it begins at, after
// its name: why it makes no set ("gp.csv:3:1: VANGUARD 1: BSTAR is missing"), or each
// value its columns cannot hold (as --from would have it changed), each warning
// --from would give, and an epoch older than `limit` allows, as a set's.
std::string RecordFaults(const OmmRecord& record, std::string_view file, const std::optional<EpochAgeLimit>& limit) {
  const OmmStart made = StartFromOmm(record);
  const std::string name = TrimmedValue(record, omm_key::kObjectName);
  const std::string at = std::string(file) + ":" + std::to_string(record.line) + ":1: " + (name.empty() ? "" : name + ": ");
  // The refusal and the warnings name the record by its label; the fault by its line.
  const std::size_t label = OmmRecordLabel(record).size() + 2;
  const auto unlabelled = [label](const std::string& message) { return message.substr(std::min(message.size(), label)); };
  if (!made.refusal.empty()) return at + unlabelled(made.refusal) + "\n";
  std::string faults;
  for (std::size_t field = 0; field < made.unusable.size(); ++field) {
    if (made.unusable[field].empty()) continue;
    const std::string_view key = OmmKeyOfField(field);
    faults += at + std::string(key) + " \"" + TrimmedValue(record, key) + "\": " + made.unusable[field] + "\n";
  }
  for (const std::string& warning : made.warnings) faults += at + unlabelled(warning) + "\n";
  if (limit) {
    if (const std::string old = EpochAgeFault(InColumns(made.lines.line1, kEpochColumns), *limit); !old.empty()) {
      faults += at + old + "\n";
    }
  }
  return faults;
}

int CheckFile(FileSystem& files, OutputFolder folder, const FileQuery& query,
              std::chrono::system_clock::time_point now, const std::function<void(std::string_view)>& output,
              std::string& error) {
  std::string bytes;
  if (const int failure = ReadWholeFile(files, folder, query.file, bytes)) {
    error = "orbwrite: " + ReadRefusalMessage(query.file, failure) + "\n";
    return kExitFatal;
  }
  std::optional<EpochAgeLimit> limit;
  if (query.maxAgeDays) limit = EpochAgeLimit{*query.maxAgeDays, now};
  // A message's faults are told once it is known to be one, not a file of sets.
  std::string recordFaults;
  const FileContents contents = ReadFileContents(
      bytes, query.file,
      {[&](const OmmRecord& record) { recordFaults += RecordFaults(record, query.file, limit); }, {}, {}});
  if (contents.holds == FileHolds::kRecords) {
    if (!contents.refusal.empty()) recordFaults += AsFault(contents.refusal, query.file);
    output(recordFaults);
    return recordFaults.empty() ? kExitNormal : kExitFaultsFound;
  }
  bool found = false;
  FindSetFileFaults(bytes, limit, [&](const SetFileFault& fault) {
    found = true;
    output(query.file + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + fault.text +
           "\n");
  });
  return found ? kExitFaultsFound : kExitNormal;
}

void AddSetToList(const SetInFile& set, std::string& list) {
  const std::optional<std::int32_t> number = set.catalogueNumber();
  list += ListLine(number ? std::to_string(*number) : Trim(InColumns(set.line1.text, kCatalogueNumberColumns)),
                   NameInTitle(set.name()), InColumns(set.line1.text, kEpochColumns));
}

// The list is written once the file has been read whole, so that a file refused at
// its end lists nothing. A file of sets among other text is listed as --from reads
// it, named on the standard error; a record that makes no set is listed still, and
// why it makes none goes to the standard error.
int ListFile(FileSystem& files, OutputFolder folder, const FileQuery& query,
             const std::function<void(std::string_view)>& output, std::string& error) {
  std::string records, refused, sets, setsAmongText;
  const ContentsTakers takers{[&](const OmmRecord& record) {
                                const OmmStart made = StartFromOmm(record);
                                records += RecordInList(record, made);
                                if (!made.refusal.empty()) refused += "orbwrite: " + made.refusal + "\n";
                              },
                              [&sets](const SetInFile& set) { AddSetToList(set, sets); },
                              [&setsAmongText](const SetInFile& set) { AddSetToList(set, setsAmongText); }};
  FileContents contents;
  if (const int failure = ReadContentsOfFile(files, folder, query.file, takers, contents)) {
    error = "orbwrite: " + ReadRefusalMessage(query.file, failure) + "\n";
    return kExitFatal;
  }
  if (contents.holds == FileHolds::kRecords) {
    if (!contents.refusal.empty()) {
      error = "orbwrite: " + contents.refusal + "\n";
      return kExitFatal;
    }
    output(records);
    error = refused;
    return kExitNormal;
  }
  if (!contents.refusal.empty()) {
    error = "orbwrite: " + NotASetFileRefusal(contents.refusal, query.file) + "\n";
    return kExitFatal;
  }
  if (contents.holds == FileHolds::kSetsAmongText) {
    error = "orbwrite: " + TextSkippedMessage(query.file, contents.textLinesSkipped) + "\n";
    sets.swap(setsAmongText);
  }
  output(sets);
  return kExitNormal;
}

// The list on a terminal: its tabs, which separate the fields and move nothing but
// the cursor, stay tabs; every other control byte, in a name, is shown as "?".
std::string ListForTerminal(std::string_view text, const DisplayRule& display) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    shown += SafeLinesForTerminal(text.substr(start, tab - start), display);
    if (tab == std::string_view::npos) return shown;
    shown += '\t';
    start = tab + 1;
  }
}

}  // namespace

int RunFileQuery(FileSystem& files, OutputFolder folder, const FileQuery& query,
                 std::chrono::system_clock::time_point now, const std::function<void(std::string_view)>& output,
                 std::string& error) {
  if (query.kind == FileQuery::Kind::kList) return ListFile(files, folder, query, output, error);
  return CheckFile(files, folder, query, now, output, error);
}

int AnswerFileQuery(const FileQuery& query) {
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  // Written in blocks: a file of many faults has many lines.
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::string block;
  const bool list = query.kind == FileQuery::Kind::kList;
  const DisplayRule display = DisplayOfThisTerminal();
  auto write = [&block, terminal, list, &display](std::string_view text) {
    if (!terminal) {
      block += text;
    } else {
      block += list ? ListForTerminal(text, display) : SafeLinesForTerminal(text, display);
    }
    if (block.size() < kBlock) return;
    std::fwrite(block.data(), 1, block.size(), stdout);
    block.clear();
  };
  std::string error;
  int status = RunFileQuery(SystemFileSystem(), WorkingFolder(), query, std::chrono::system_clock::now(), write, error);
  std::fwrite(block.data(), 1, block.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    error += "orbwrite: " + LostOutputWarning(errno) + "\n";
    status = kExitFatal;
  }
  if (::isatty(STDERR_FILENO) == 1) error = SafeLinesForTerminal(error, DisplayOfThisTerminal());
  std::fwrite(error.data(), 1, error.size(), stderr);
  return status;
}

}  // namespace orbwrite
