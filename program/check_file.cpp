#include "program/check_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "base/plain_text.h"
#include "console/console.h"
#include "console/terminal_text.h"
#include "elements/line_columns.h"
#include "elements/set_file_check.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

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
  bool found = false;
  FindSetFileFaults(bytes, limit, [&](const SetFileFault& fault) {
    found = true;
    output(query.file + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + fault.text +
           "\n");
  });
  return found ? kExitFaultsFound : kExitNormal;
}

// The list is written once the file has been read whole, so that a file refused at
// its end lists nothing.
int ListFile(FileSystem& files, OutputFolder folder, const FileQuery& query,
             const std::function<void(std::string_view)>& output, std::string& error) {
  std::string list;
  SetFileReader reader(query.file, [&list](const SetInFile& set) {
    const std::optional<std::int32_t> number = set.catalogueNumber();
    list += number ? std::to_string(*number) : Trim(InColumns(set.line1.text, kCatalogueNumberColumns));
    list += '\t';
    list += NameInTitle(set.name());
    list += '\t';
    list += InColumns(set.line1.text, kEpochColumns);
    list += '\n';
  });
  if (const int failure = ReadFileInPieces(files, folder, query.file,
                                           [&reader](std::string_view piece) { return reader.Read(piece); })) {
    error = "orbwrite: " + ReadRefusalMessage(query.file, failure) + "\n";
    return kExitFatal;
  }
  if (const std::string refusal = NotASetFileRefusal(reader.End(), query.file); !refusal.empty()) {
    error = "orbwrite: " + refusal + "\n";
    return kExitFatal;
  }
  output(list);
  return kExitNormal;
}

// The list on a terminal: its tabs, which separate the fields and move nothing but
// the cursor, stay tabs; every other control byte, in a name, is shown as "?".
std::string ListForTerminal(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    shown += SafeLinesForTerminal(text.substr(start, tab - start));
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
  auto write = [&block, terminal, list](std::string_view text) {
    if (!terminal) {
      block += text;
    } else {
      block += list ? ListForTerminal(text) : SafeLinesForTerminal(text);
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
  if (::isatty(STDERR_FILENO) == 1) error = SafeLinesForTerminal(error);
  std::fwrite(error.data(), 1, error.size(), stderr);
  return status;
}

}  // namespace orbwrite
