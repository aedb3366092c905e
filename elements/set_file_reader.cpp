#include "elements/set_file_reader.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/plain_text.h"
#include "elements/alpha5.h"
#include "elements/field_in_set.h"
#include "elements/line_checksum.h"
#include "elements/line_columns.h"

namespace orbwrite {

namespace {

constexpr std::size_t kSetsListed = 5;

std::vector<FileLine> NonBlankLines(std::string_view bytes) {
  std::vector<FileLine> lines;
  std::size_t number = 0;
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t lineFeed = bytes.find('\n', begin);
    const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
    std::string_view text = bytes.substr(begin, end - begin);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    ++number;
    if (!text.empty()) lines.push_back({text, number, begin, end});
    begin = end;
  }
  return lines;
}

std::string Columns(const LineColumns& columns) {
  return "columns " + std::to_string(columns.first) + "-" + std::to_string(columns.last);
}

std::string CheckLine(const SetInFile& set, int lineNumber, std::string_view fileName) {
  const FileLine& line = lineNumber == 1 ? set.line1 : set.line2;
  const std::string where = WhereInFile(fileName, line);
  const std::string which = "line " + std::to_string(lineNumber);
  if (line.text.size() != kLineLength) {
    return where + which + " has " + std::to_string(line.text.size()) + " characters, not " +
           std::to_string(kLineLength);
  }
  for (std::size_t column : BlankColumns(lineNumber)) {
    if (line.text[column - 1] != ' ') {
      return where + "column " + std::to_string(column) + " of " + which + " is not blank";
    }
  }
  for (const LineColumns& columns : kFieldColumns) {
    if (columns.line != lineNumber) continue;
    const std::string_view text = ColumnsText(set, columns);
    if (!ColumnsReadable(text, columns)) {
      return where + Columns(columns) + " of " + which + " (" +
             std::string(columns.name) + ") cannot be read: \"" + std::string(text) + "\"";
    }
  }
  std::string digits(line.text.substr(0, kCheckDigitColumn - 1));
  AppendChecksum(digits);
  const char checkDigit = line.text[kCheckDigitColumn - 1];
  if (checkDigit != digits.back()) {
    return where + "column " + std::to_string(kCheckDigitColumn) + " of " + which +
           (IsDigit(checkDigit) ? " is the check digit " + std::string(1, checkDigit) + ", but"
                                : " is not a check digit;") +
           " the line's digits give " + digits.back();
  }
  return {};
}

// "  25544 ISS (ZARYA)" for each of the first few sets, then how many more there are.
std::string ListSets(const std::vector<const SetInFile*>& sets) {
  std::string list;
  for (std::size_t i = 0; i < sets.size() && i < kSetsListed; ++i) {
    list += "\n  " + std::string(InColumns(sets[i]->line1.text, kCatalogueNumberColumns)) + " " +
            std::string(sets[i]->name());
  }
  if (sets.size() > kSetsListed) list += "\n  and " + std::to_string(sets.size() - kSetsListed) + " more";
  return list;
}

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view name, std::string_view sat) {
  const std::string trimmed = Trim(name);
  return trimmed.size() == sat.size() &&
         std::equal(trimmed.begin(), trimmed.end(), sat.begin(),
                    [](char a, char b) { return LowerCase(a) == LowerCase(b); });
}

}  // namespace

bool IsSetLine(std::string_view text, const FixedColumn& lineNumber) {
  static_assert(kLine1Blanks.front() == kLineNumberColumn + 1 &&
                kLine2Blanks.front() == kLineNumberColumn + 1);
  return text.size() > kLineNumberColumn && text[kLineNumberColumn - 1] == lineNumber.character &&
         text[kLineNumberColumn] == ' ';
}

std::string WhereInFile(std::string_view fileName, const FileLine& line) {
  return std::string(fileName) + ":" + std::to_string(line.number) + ": ";
}

std::string_view ColumnsText(const SetInFile& set, const LineColumns& columns) {
  if (columns.line == 0) return set.name();
  return InColumns(columns.line == 1 ? set.line1.text : set.line2.text, columns);
}

std::optional<std::int32_t> SetInFile::catalogueNumber() const {
  return ReadCatalogueNumber(InColumns(line1.text, kCatalogueNumberColumns));
}

SetFile ReadSetFile(std::string_view bytes, std::string_view fileName) {
  const std::vector<FileLine> lines = NonBlankLines(bytes);
  SetFile file;
  for (std::size_t i = 0; i < lines.size();) {
    SetInFile set;
    if (!IsSetLine(lines[i].text, kLine1NumberColumn) && !IsSetLine(lines[i].text, kLine2NumberColumn)) {
      set.title = lines[i++];
    }
    const bool hasLine1 = i < lines.size() && IsSetLine(lines[i].text, kLine1NumberColumn);
    const bool hasLine2 =
        hasLine1 && i + 1 < lines.size() && IsSetLine(lines[i + 1].text, kLine2NumberColumn);
    if (!hasLine2) {
      const FileLine& at = set.title ? *set.title : lines[i];
      file.refusal = WhereInFile(fileName, at) +
                     (set.title ? "not an element set: a line 1 and a line 2 do not follow this line"
                      : hasLine1 ? "not an element set: a line 2 does not follow this line 1"
                                 : "not an element set: a line 1 does not come before this line 2");
      file.sets.clear();
      return file;
    }
    set.line1 = lines[i];
    set.line2 = lines[i + 1];
    i += 2;
    file.sets.push_back(set);
  }
  return file;
}

std::string NotASetFileRefusal(const SetFile& file, std::string_view fileName) {
  if (file.refusal.empty()) return {};
  return file.refusal + "; " + std::string(fileName) + " is not an element set file";
}

std::optional<std::int32_t> CatalogueNumberNamed(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed.size() > 9) return std::nullopt;
  if (std::all_of(trimmed.begin(), trimmed.end(), IsDigit)) return std::stoi(trimmed);
  if (trimmed.size() == kCatalogueNumberColumns.width()) return ReadCatalogueNumber(trimmed);
  return std::nullopt;
}

std::string CheckSet(const SetInFile& set, std::string_view fileName) {
  for (int lineNumber : {1, 2}) {
    if (std::string fault = CheckLine(set, lineNumber, fileName); !fault.empty()) return fault;
  }
  const std::string_view number1 = InColumns(set.line1.text, kCatalogueNumberColumns);
  const std::string_view number2 = InColumns(set.line2.text, kLine2CatalogueNumberColumns);
  if (ReadCatalogueNumber(number1) != ReadCatalogueNumber(number2)) {
    return WhereInFile(fileName, set.line2) + Columns(kLine2CatalogueNumberColumns) +
           " of line 2 hold the catalogue number " +
           std::string(number2) + ", line 1 " + std::string(number1);
  }
  return {};
}

ChosenSet ChooseSet(const SetFile& file, std::string_view sat, std::string_view fileName) {
  const std::string name(fileName);
  const std::string wanted = Trim(sat);
  std::vector<const SetInFile*> chosen;
  const std::optional<std::int32_t> number = CatalogueNumberNamed(wanted);
  for (const SetInFile& set : file.sets) {
    const bool matches = wanted.empty() || (number ? set.catalogueNumber() == number
                                                   : SameName(set.name(), wanted));
    if (matches) chosen.push_back(&set);
  }

  if (chosen.empty()) {
    return {nullptr,
            wanted.empty() ? name + " holds no element set"
                           : name + " holds no set " + (number ? "of catalogue number " : "named ") +
                                 wanted,
            ""};
  }
  if (chosen.size() == 1) return {chosen[0], "", ""};
  if (number) {
    return {chosen[0], "",
            WhereInFile(fileName, chosen[1]->line1) + "another set of catalogue number " +
                std::string(InColumns(chosen[1]->line1.text, kCatalogueNumberColumns)) +
                " is not used"};
  }
  if (wanted.empty()) {
    return {nullptr,
            name + " holds " + std::to_string(chosen.size()) +
                " element sets: choose one with --sat NUMBER or --sat NAME" + ListSets(chosen),
            ""};
  }
  return {nullptr,
          std::to_string(chosen.size()) + " sets in " + name + " are named " + wanted +
              ": choose one with --sat NUMBER" + ListSets(chosen),
          ""};
}

}  // namespace orbwrite
