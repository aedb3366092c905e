#include "elements/set_file_merge.h"

#include <utility>

#include "elements/alpha5.h"
#include "elements/line_columns.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

std::string_view LineEndOf(std::string_view contents) {
  const std::size_t lineFeed = contents.find('\n');
  if (lineFeed == std::string_view::npos) return "\r\n";
  return lineFeed > 0 && contents[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

SetFileUpdate AddSetToFile(std::string_view oldContents, std::string_view fileName,
                           std::string_view titleLine, std::string_view line1,
                           std::string_view line2) {
  const SetFile file = ReadSetFile(oldContents, fileName);
  if (std::string refusal = NotASetFileRefusal(file, fileName); !refusal.empty()) {
    return {"", std::move(refusal), ""};
  }

  const std::string_view lineEnd = LineEndOf(oldContents);
  // A set without a name is a two-line set: an empty title line would be a blank line
  // more in the file each time the set is written.
  std::string newSet;
  if (!titleLine.empty()) {
    newSet += titleLine;
    newSet += lineEnd;
  }
  for (std::string_view line : {line1, line2}) {
    newSet += line;
    newSet += lineEnd;
  }

  const std::optional<std::int32_t> number = ReadCatalogueNumber(InColumns(line1, kCatalogueNumberColumns));
  const SetInFile* replaced = nullptr;
  SetFileUpdate update;
  for (const SetInFile& set : file.sets) {
    if (set.catalogueNumber() != number) continue;
    if (replaced == nullptr) {
      replaced = &set;
    } else if (update.warning.empty()) {
      update.warning = WhereInFile(fileName, set.line1) + "another set of catalogue number " +
                       std::string(InColumns(set.line1.text, kCatalogueNumberColumns)) +
                       " is left as it is";
    }
  }

  if (replaced != nullptr) {
    update.contents = oldContents.substr(0, replaced->begin());
    update.contents += newSet;
    update.contents += oldContents.substr(replaced->end());
  } else {
    update.contents = oldContents;
    // A last line without its line end gets one, so that the new set starts a line.
    if (!oldContents.empty() && !oldContents.ends_with('\n')) update.contents += lineEnd;
    update.contents += newSet;
  }
  return update;
}

}  // namespace orbwrite
