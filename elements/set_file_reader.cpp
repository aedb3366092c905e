#include "elements/set_file_reader.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/plain_text.h"
#include "elements/column_readers.h"
#include "elements/line_columns.h"
#include "elements/alpha5.h"
#include "elements/line_checksum.h"

namespace orbwrite {

namespace {

constexpr std::size_t kSetsListed = 5;

// A line 1 or 2 of a set begins with its number and a blank.
bool IsSetLine(std::string_view text, char number) {
  return text.size() >= 2 && text[0] == number && text[1] == ' ';
}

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

std::string Where(std::string_view fileName, const FileLine& line) {
  return std::string(fileName) + ":" + std::to_string(line.number) + ": ";
}

std::string Columns(std::size_t first, std::size_t last) {
  return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

std::string CheckLine(const SetInFile& set, int lineNumber, std::string_view fileName) {
  const FileLine& line = lineNumber == 1 ? set.line1 : set.line2;
  const std::string where = Where(fileName, line);
  const std::string which = "line " + std::to_string(lineNumber);
  if (line.text.size() != kLineLength) {
    return where + which + " has " + std::to_string(line.text.size()) + " characters, not 69";
  }
  const std::span<const std::size_t> blanks =
      lineNumber == 1 ? std::span<const std::size_t>(kLine1Blanks) : std::span<const std::size_t>(kLine2Blanks);
  for (std::size_t column : blanks) {
    if (line.text[column - 1] != ' ') {
      return where + "column " + std::to_string(column) + " of " + which + " is not blank";
    }
  }
  for (const LineColumns& columns : kFieldColumns) {
    if (columns.line != lineNumber) continue;
    const std::string_view text = ColumnsText(set, columns);
    if (!ColumnsReadable(text, columns.kind)) {
      return where + Columns(columns.first, columns.last) + " of " + which + " (" +
             std::string(columns.name) + ") cannot be read: \"" + std::string(text) + "\"";
    }
  }
  std::string digits(line.text.substr(0, kLineLength - 1));
  AppendChecksum(digits);
  const char checkDigit = line.text[kLineLength - 1];
  if (checkDigit != digits.back()) {
    return where + "column 69 of " + which +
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
    list += "\n  " + std::string(sets[i]->line1.text.substr(2, 5)) + " " + std::string(sets[i]->name());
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

std::optional<std::int32_t> SetInFile::catalogueNumber() const {
  return ReadCatalogueNumber(line1.text.substr(2, 5));
}

SetFile ReadSetFile(std::string_view bytes, std::string_view fileName) {
  const std::vector<FileLine> lines = NonBlankLines(bytes);
  SetFile file;
  for (std::size_t i = 0; i < lines.size();) {
    SetInFile set;
    if (!IsSetLine(lines[i].text, '1') && !IsSetLine(lines[i].text, '2')) set.title = lines[i++];
    const bool hasLine1 = i < lines.size() && IsSetLine(lines[i].text, '1');
    const bool hasLine2 = hasLine1 && i + 1 < lines.size() && IsSetLine(lines[i + 1].text, '2');
    if (!hasLine2) {
      const FileLine& at = set.title ? *set.title : lines[i];
      file.refusal = Where(fileName, at) +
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

std::optional<std::int32_t> ReadCatalogueNumber(std::string_view columns) {
  if (columns.size() != 5) return std::nullopt;
  const int letterValue = Alpha5Value(columns[0]);
  std::string_view digits = columns;
  std::int32_t number = 0;
  if (letterValue >= 0) {
    number = letterValue;
    digits.remove_prefix(1);
  } else {
    while (digits.starts_with(' ')) digits.remove_prefix(1);
  }
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  for (char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

std::optional<std::int32_t> CatalogueNumberNamed(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed.size() > 9) return std::nullopt;
  if (std::all_of(trimmed.begin(), trimmed.end(), IsDigit)) return std::stoi(trimmed);
  if (trimmed.size() == 5) return ReadCatalogueNumber(trimmed);
  return std::nullopt;
}

std::string CheckSet(const SetInFile& set, std::string_view fileName) {
  for (int lineNumber : {1, 2}) {
    if (std::string fault = CheckLine(set, lineNumber, fileName); !fault.empty()) return fault;
  }
  const std::string_view number1 = set.line1.text.substr(2, 5);
  const std::string_view number2 = set.line2.text.substr(2, 5);
  if (ReadCatalogueNumber(number1) != ReadCatalogueNumber(number2)) {
    return Where(fileName, set.line2) + "columns 3-7 of line 2 hold the catalogue number " +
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
            Where(fileName, chosen[1]->line1) + "another set of catalogue number " +
                std::string(chosen[1]->line1.text.substr(2, 5)) + " is not used"};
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
