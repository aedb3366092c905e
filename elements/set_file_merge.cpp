#include "elements/set_file_merge.h"

#include <optional>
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

// The byte-order mark at the start of `contents`, which is no line of it.
std::size_t ByteOrderMarkLength(std::string_view contents) {
  return contents.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Whether the catalogue number columns of a line 1 surely do not hold `number`, seen
// from their last byte alone, so that most sets of a large file are passed over
// without reading their numbers: in every spelling of a number (digits after blanks,
// or Alpha-5) the last column is its last digit. Any other byte there is left to
// the reading, as is a line 1 when the new set's columns read as no number.
bool CannotBeNumber(std::string_view columns, std::optional<std::int32_t> number) {
  if (!number || columns.size() != kCatalogueNumberColumns.width()) return false;
  const char last = columns.back();
  return last >= '0' && last <= '9' && last != static_cast<char>('0' + *number % 10);
}

// What the titles of a file's sets are like, seen one set at a time: the first title
// line decides between the three-line style's "0 " and a plain name.
struct FileTitles {
  bool anySet = false;
  std::optional<bool> firstHasMark;   // nothing: no set has a title

  void See(const SetInFile& set) {
    anySet = true;
    if (!firstHasMark && set.title) firstHasMark = HasThreeLineMark(set.title->text);
  }

  // The title line the new set gets in such a file; empty: none.
  std::string TitleFor(std::string_view titleLine, bool asItStood) const {
    if (asItStood || titleLine.empty() || !anySet) return std::string(titleLine);
    if (!firstHasMark) return {};
    if (!*firstHasMark) return std::string(titleLine);
    return "0 " + std::string(NameInTitle(titleLine));
  }
};

}  // namespace

SetFileSplice SpliceSetIntoFile(std::string_view oldContents, std::string_view fileName,
                                std::string_view titleLine, std::string_view line1,
                                std::string_view line2, const AddedSetStyle& style) {
  // The file is judged line by line, and only where the set of the new set's number
  // stands is kept, so that a file of many sets costs no more than its own bytes and
  // the new ones.
  const std::optional<std::int32_t> number = ReadCatalogueNumber(InColumns(line1, kCatalogueNumberColumns));
  std::optional<std::pair<std::size_t, std::size_t>> replaced;   // its first byte and its end
  SetFileSplice update;
  std::size_t setsBefore = 0;
  FileTitles titles;
  SetFileReader reader(fileName, [&](const SetInFile& set) {
    ++setsBefore;
    titles.See(set);
    if (CannotBeNumber(InColumns(set.line1.text, kCatalogueNumberColumns), number)) return;
    if (set.catalogueNumber() != number) return;
    if (!replaced) {
      replaced.emplace(set.begin(), set.end());
      update.replaced = NamedSet{std::string(set.name()), std::string(InColumns(set.line1.text, kCatalogueNumberColumns))};
    } else if (update.warning.empty()) {
      update.warning = WhereInFile(fileName, set.line1) + "another set of catalogue number " +
                       std::string(InColumns(set.line1.text, kCatalogueNumberColumns)) +
                       " is left as it is";
    }
  });
  reader.Read(oldContents);
  if (std::string refusal = NotASetFileRefusal(reader.End(), fileName); !refusal.empty()) {
    return {{}, {}, {}, std::move(refusal), {}, std::nullopt, 0};
  }
  update.setsAfter = replaced ? setsBefore : setsBefore + 1;

  const std::string_view lineEnd = style.lineEnd.empty() ? LineEndOf(oldContents) : style.lineEnd;
  update.before = oldContents;
  if (replaced) {
    update.before = oldContents.substr(0, replaced->first);
    update.after = oldContents.substr(replaced->second);
  } else if (oldContents.size() > ByteOrderMarkLength(oldContents) && !oldContents.ends_with('\n')) {
    // A last line without its line end gets one, so that the new set starts a line; a
    // carriage return there is the start of it, which reads as a line end already.
    update.inserted = oldContents.ends_with('\r') ? std::string_view("\n") : lineEnd;
  }
  // A set without a name is a two-line set: an empty title line would be a blank line
  // more in the file each time the set is written.
  if (const std::string title = titles.TitleFor(titleLine, style.titleAsItStood); !title.empty()) {
    update.inserted += title;
    update.inserted += lineEnd;
  }
  for (std::string_view line : {line1, line2}) {
    update.inserted += line;
    update.inserted += lineEnd;
  }
  return update;
}

SetFileUpdate AddSetToFile(std::string_view oldContents, std::string_view fileName,
                           std::string_view titleLine, std::string_view line1,
                           std::string_view line2, const AddedSetStyle& style) {
  SetFileSplice splice = SpliceSetIntoFile(oldContents, fileName, titleLine, line1, line2, style);
  SetFileUpdate update{{}, std::move(splice.refusal), std::move(splice.warning)};
  update.contents.reserve(splice.before.size() + splice.inserted.size() + splice.after.size());
  update.contents.append(splice.before).append(splice.inserted).append(splice.after);
  return update;
}

}  // namespace orbwrite
