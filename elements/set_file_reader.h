#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/line_columns.h"

namespace orbwrite {

// A file of element sets, as trackers keep them: two-line sets (line 1, line 2) and
// three-line sets (a title line before them), with LF or CR LF line ends. Blank lines
// and the blanks at the end of a line do not count.

// One line of the file: its text without the line end and the trailing blanks, its
// number (from 1) and the bytes it takes, line end included.
struct FileLine {
  std::string_view text;
  std::size_t number = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Whether a line of the file (without its line end) reads as line 1 or line 2 of a
// set, by `lineNumber` (kLine1NumberColumn or kLine2NumberColumn): its number, then a
// blank. Any other line before a line 1 is a title.
//   "1 25544U ..." and "1 X" read as line 1;   "1X", " 1 X" and "1" do not
bool IsSetLine(std::string_view text, const FixedColumn& lineNumber);

// The start of a message about a line of the file: "iss.tle:3: ".
std::string WhereInFile(std::string_view fileName, const FileLine& line);

// One set in the file. A two-line set has no title.
struct SetInFile {
  std::optional<FileLine> title;
  FileLine line1;
  FileLine line2;

  std::size_t begin() const { return title ? title->begin : line1.begin; }
  std::size_t end() const { return line2.end; }
  std::string_view name() const { return title ? title->text : std::string_view(); }
  // Of line 1; nothing when its columns 3-7 hold no catalogue number.
  std::optional<std::int32_t> catalogueNumber() const;
};

// The text of a field's columns in a set (the title line for the name).
std::string_view ColumnsText(const SetInFile& set, const LineColumns& columns);

// The sets of a file, or, when a line belongs to no set, the refusal naming it:
//   "iss.tle:3: a line 1 without a line 2 after it"
struct SetFile {
  std::vector<SetInFile> sets;
  std::string refusal;
};

// `fileName` only names the file in a refusal. The views point into `bytes`.
SetFile ReadSetFile(std::string_view bytes, std::string_view fileName);

// The refusal of a file read for its sets, empty when it holds sets and blank lines only:
//   "iss.tle:3: a line 1 without a line 2 after it; iss.tle is not an element set file"
std::string NotASetFileRefusal(const SetFile& file, std::string_view fileName);

// The catalogue number a --sat text names: a number of digits or the Alpha-5 form,
// blanks at the ends ignored; nothing for any other text (a name).
std::optional<std::int32_t> CatalogueNumberNamed(std::string_view text);

// Whether a set can be trusted, and where it is broken when it cannot: each line has
// 69 characters, blanks between its fields, each field readable, the check digit its
// digits give, and both lines the same catalogue number. Empty when the set is sound;
// otherwise the first fault, naming its line and columns:
//   "iss.tle:3: column 69 is the check digit 7, but line 1's digits give 3"
std::string CheckSet(const SetInFile& set, std::string_view fileName);

// The set that `--sat` chooses (`sat` empty when it was not given), or the refusal.
// A number (digits or Alpha-5) chooses the first set of that catalogue number; any
// other text the set of that name, without the blanks at its ends and case ignored.
// Without --sat a file of one set gives it; more than one, none, or a name that
// several sets share are refused with a message that lists the first few of them.
struct ChosenSet {
  const SetInFile* set = nullptr;
  std::string refusal;
  std::string warning;   // a number that stands twice: the set that is not taken, its
                         // number as columns 3-7 of its line 1 hold it
};
ChosenSet ChooseSet(const SetFile& file, std::string_view sat, std::string_view fileName);

}  // namespace orbwrite
