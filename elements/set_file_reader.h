#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/line_columns.h"

namespace orbwrite {

// A file of element sets, as trackers keep them: two-line sets (line 1, line 2) and
// three-line sets (a title line before them), with LF or CR LF line ends. Blank lines
// and the blanks at the end of a line do not count, nor a UTF-8 byte-order mark that
// some editors put at the start of the file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file: its text without the line end and the trailing blanks, its
// number (from 1) and the bytes it takes, line end included (a byte-order mark before
// the first line is not among them: the line begins after it).
struct FileLine {
  std::string_view text;
  std::size_t number = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t trailingBlanks = 0;   // cut from the text's end, before the line end
};

// Whether a line of the file (without its line end) reads as line 1 or line 2 of a
// set, by `lineNumber` (kLine1NumberColumn or kLine2NumberColumn): its number, then a
// blank. Any other line before a line 1 is a title.
//   "1 25544U ..." and "1 X" read as line 1;   "1X", " 1 X" and "1" do not
bool IsSetLine(std::string_view text, const FixedColumn& lineNumber);

// The start of a message about a line of the file: "iss.tle:3: ".
std::string WhereInFile(std::string_view fileName, const FileLine& line);

// Whether a title line has the "0 " that the three-line files of some catalogues put
// before the name (blanks before it aside).
//   "0 ISS (ZARYA)" -> true;   "0" and "0X" -> false
bool HasThreeLineMark(std::string_view title);

// The satellite's name in a title line: without that "0 ", and without the blanks at
// its ends.
//   "0 ISS (ZARYA)" -> "ISS (ZARYA)";   " NOAA 19  " -> "NOAA 19";   "0" -> "0"
std::string_view NameInTitle(std::string_view title);

// Whether two title lines (or name answers) name the same satellite: their
// NameInTitle, case ignored.
bool SameSatelliteName(std::string_view a, std::string_view b);

// Whether the satellite's name in a title line begins with the name in `start` (both
// NameInTitle), case ignored; never for an empty start.
//   "0 ISS (ZARYA)", "iss" -> true;   "NOAA 19", "NOAA 19 B" -> false
bool NameStartsWith(std::string_view title, std::string_view start);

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

// Reads a file of sets as its bytes come, in pieces of any size, and judges each line
// as it comes, so that nothing but the line being read and the lines of the set begun
// is kept: each set goes to `take` as soon as its line 2 has come (its views last for
// that call only; the lines' offsets count from the file's first byte), and the first
// line that belongs to no set ends the reading with a refusal that names it (the sets
// handed before it are then of a file refused):
//   "iss.tle:3: not an element set: a line 2 does not follow this line 1"
// `fileName` only names the file in the refusal.
//
// With TextBetweenSets::kSkipped the reader takes the sets out of a file that has
// other text before, between or after them, as a bulletin has (its header, the key
// that shows how to read a set, its "/EX"), and refuses nothing: a set is then a line
// 1 and a line 2 whose columns 3-7 hold a catalogue number (digits or Alpha-5), blank
// lines allowed between them; its title is the line just before its line 1 when that
// line is not blank, not part of a set and does not read as a set's line 1 or 2; every
// other line that is not blank is text, counted (TextLinesSkipped) and skipped. A key
// line such as "1 AAAAAU ..." holds no catalogue number: it is text.
enum class TextBetweenSets { kRefused, kSkipped };

class SetFileReader {
 public:
  SetFileReader(std::string_view fileName, std::function<void(const SetInFile&)> take,
                TextBetweenSets text = TextBetweenSets::kRefused);

  // The next piece of the file. False once a line has been refused: the rest of the
  // file need not be read.
  bool Read(std::string_view piece);
  // The end of the file: the refusal, empty when the file held sets and blank lines only.
  std::string End();
  // The lines of text skipped so far (with TextBetweenSets::kSkipped); after End, all
  // of them.
  std::size_t TextLinesSkipped() const { return textLines_; }

 private:
  enum class Expecting { kSet, kLine1, kLine2 };

  void TakeLine(std::string_view bytes, std::size_t end);
  void Judge(const FileLine& line);
  void JudgeAmongText(const FileLine& line);
  void SkipLinesBegun();
  void Refuse(const FileLine& at, std::string_view why);
  void RefuseUnfinishedSet();
  void HoldLinesBegun();

  std::string fileName_;
  std::function<void(const SetInFile&)> take_;
  std::string partLine_;           // a line whose end has not come yet
  std::size_t lineBegin_ = 0;      // where the next line begins in the file
  std::size_t lineNumber_ = 0;     // the lines read so far
  Expecting expecting_ = Expecting::kSet;
  bool hasTitle_ = false;
  FileLine title_, line1_;         // of the set begun, in the piece or held below
  std::string titleText_, line1Text_;
  std::string refusal_;
  bool skipsText_ = false;
  std::size_t textLines_ = 0;
};

// What a reader with TextBetweenSets::kSkipped skipped, for the line that says so:
//   "amsat.txt: 23 lines of text that are no set skipped"
std::string TextSkippedMessage(std::string_view fileName, std::size_t lines);

// The sets of a file, or, when a line belongs to no set, the refusal naming it:
//   "iss.tle:3: not an element set: a line 2 does not follow this line 1"
struct SetFile {
  std::vector<SetInFile> sets;
  std::string refusal;
};

// `fileName` only names the file in a refusal. The views point into `bytes`.
SetFile ReadSetFile(std::string_view bytes, std::string_view fileName);

// The refusal of a file read for its sets from the reader's refusal, empty when that
// is empty:
//   "iss.tle:3: ... this line 1; iss.tle is not an element set file"
std::string NotASetFileRefusal(std::string_view readerRefusal, std::string_view fileName);

// The same refusal of `bytes`, judged without keeping their sets.
std::string CheckSetFile(std::string_view bytes, std::string_view fileName);

// The catalogue number a --sat text names: a number of digits or the Alpha-5 form,
// and either may have the classification letter (U, C or S, either case) behind it,
// as columns 3-8 of line 1 hold them; blanks at the ends ignored. Nothing for any
// other text (a name).
//   "25544U" -> 25544;   "e8493u" -> 148493;   "25544X" -> nothing
std::optional<std::int32_t> CatalogueNumberNamed(std::string_view text);

// A fault of a set: the line of the file it stands in (from 1), the first column of
// the field at fault (1 for a fault of the whole line), and what is wrong.
struct SetFault {
  std::size_t line = 0;
  std::size_t column = 1;
  std::string text;
};

// The faults of one line (1 or 2) of a set, judged column by column, in the order
// CheckSet names the first of them: its length, its line number, its blank columns,
// each field's columns, its check digit. A line of another length than 69 has its
// fields out of place: its length is its one fault.
void AddLineFaults(const FileLine& line, int lineNumber, std::vector<SetFault>& faults);

// Every fault of the set that CheckSet looks for, line 1's before line 2's, and the
// catalogue numbers of the two lines last; column 1 holding another line number than
// the line's too. A line of another length than 69 has only that fault: its fields
// are out of place.
//   "column 69 of line 1 is the check digit 7, but the line's digits give 3" (69)
std::vector<SetFault> FaultsOfSet(const SetInFile& set);

// Whether a set can be trusted, and where it is broken when it cannot: each line has
// 69 characters, blanks between its fields, each field readable, the check digit its
// digits give, and both lines the same catalogue number. Empty when the set is sound;
// otherwise the first of FaultsOfSet, naming its line and columns:
//   "iss.tle:3: column 69 is the check digit 7, but line 1's digits give 3"
std::string CheckSet(const SetInFile& set, std::string_view fileName);

// The set that `--sat` chooses (`sat` empty when it was not given), or the refusal.
// A number (CatalogueNumberNamed) chooses the first set of that catalogue number; any
// other text the set of that name (SameSatelliteName), or, when no set has that name,
// the one set whose name starts with it (NameStartsWith), named then in a note:
//   "--sat ISS: chose 25544 ISS (ZARYA)"
// Without --sat a file of one set gives it; more than one, none, or a name or a start
// of names that several sets share are refused with a message that lists the first
// few of them. A file that holds anything but sets is refused as NotASetFileRefusal
// says.
struct ChosenSet {
  std::optional<SetInFile> set;   // its views point into `heldLines`
  std::string refusal;
  std::string warning;   // a number that stands twice: the set that is not taken, its
                         // number as columns 3-7 of its line 1 hold it
  std::size_t setsInFile = 0;   // none in a file refused
  std::shared_ptr<const std::string> heldLines;
  std::string note;      // the set chosen by the start of its name
};

// Chooses among the sets of a file as they come from a SetFileReader, keeping only the
// few that the choice or its message needs.
class SetChooser {
 public:
  SetChooser(std::string_view sat, std::string_view fileName);
  void Take(const SetInFile& set);
  // The choice once the reader has ended with `readerRefusal`.
  ChosenSet Choose(std::string_view readerRefusal) const;

 private:
  struct HeldSet {
    std::shared_ptr<const std::string> lines;
    SetInFile set;
  };
  // The sets that match, counted, the first few held.
  struct Matches {
    std::vector<HeldSet> held;
    std::size_t count = 0;
    void Hold(const SetInFile& set);
  };

  std::string fileName_;
  std::string wanted_;
  std::optional<std::int32_t> number_;
  Matches matches_;          // by number, by the whole name, or every set without --sat
  Matches startsWithName_;   // while no set has the whole name
  std::size_t setCount_ = 0;
};

// The choice among the sets of `bytes`.
ChosenSet ChooseSet(std::string_view bytes, std::string_view sat, std::string_view fileName);

}  // namespace orbwrite
