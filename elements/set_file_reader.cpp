/*
 * Cuts the bytes of a file into lines, groups the lines into two-line or three-line element sets,
 * and checks or chooses among those sets. SetFileReader is the state machine at the centre: Read
 * and End feed TakeLine, which trims a line and passes it to Judge, and each finished set goes to
 * a callback. ReadSetFile, CheckSetFile and ChooseSet differ in what their callback does with a
 * set. Grouping looks at little more than how a line starts; lengths, fields and check digits are
 * judged apart, by FaultsOfSet. End must follow the last Read, because a last line without a line
 * feed is judged there.
 */
#include "elements/set_file_reader.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "base/plain_text.h"
#include "elements/alpha5.h"
#include "elements/field_in_set.h"
#include "elements/line_checksum.h"
#include "elements/line_columns.h"
#include "elements/plainly_sound_line.h"

namespace orbwrite {

namespace {

// Bounds both the sets a message lists and the sets SetChooser holds. It must stay at least 2,
// because Choose reads the second held match for its warning.
constexpr std::size_t kSetsListed = 5;

std::string Columns(const LineColumns& columns) {
  return "columns " + std::to_string(columns.first) + "-" + std::to_string(columns.last);
}

}  // namespace

void AddLineFaults(const FileLine& line, int lineNumber, std::vector<SetFault>& faults) {
  const std::string which = "line " + std::to_string(lineNumber);
  auto fault = [&](std::size_t column, std::string text) { faults.push_back({line.number, column, std::move(text)}); };
  // Every index below relies on this length, so the return keeps a shorter line from being read
  // past its end.
  if (line.text.size() != kLineLength) {
    return fault(1, which + " has " + std::to_string(line.text.size()) + " characters, not " +
                        std::to_string(kLineLength));
  }
  const FixedColumn& number = lineNumber == 1 ? kLine1NumberColumn : kLine2NumberColumn;
  if (const char marker = line.text[number.column - 1]; marker != number.character) {
    fault(number.column, "column " + std::to_string(number.column) + " of " + which + " is \"" +
                             std::string(1, marker) + "\", not its line number " + number.character);
  }
  for (std::size_t column : BlankColumns(lineNumber)) {
    if (line.text[column - 1] != ' ') fault(column, "column " + std::to_string(column) + " of " + which + " is not blank");
  }
  for (const LineColumns& columns : kFieldColumns) {
    // The table covers the title and both lines; a field of another line would be read here at
    // columns that mean something else.
    if (columns.line != lineNumber) continue;
    const std::string_view text = InColumns(line.text, columns);
    if (!ColumnsReadable(text, columns)) {
      fault(columns.first, Columns(columns) + " of " + which + " (" + std::string(columns.name) +
                               ") cannot be read: \"" + std::string(text) + "\"");
    }
  }
  // The sum is taken over the columns before the check digit, so the digit is not part of its own
  // sum.
  const char given = ChecksumDigit(line.text.substr(0, kCheckDigitColumn - 1));
  const char checkDigit = line.text[kCheckDigitColumn - 1];
  if (checkDigit != given) {
    fault(kCheckDigitColumn, "column " + std::to_string(kCheckDigitColumn) + " of " + which +
                                 (IsDigit(checkDigit) ? " is the check digit " + std::string(1, checkDigit) + ", but"
                                                      : " is not a check digit;") +
                                 " the line's digits give " + given);
  }
}

namespace {

// "25544 ISS (ZARYA)": the catalogue number as line 1 writes it, and the satellite's
// name (NameInTitle).
std::string SetLabel(const SetInFile& set) {
  return std::string(InColumns(set.line1.text, kCatalogueNumberColumns)) + " " + std::string(NameInTitle(set.name()));
}

// "  25544 ISS (ZARYA)" for each of the first few sets, then how many more there are
// and how to see them all.
template <typename HeldSet>
std::string ListSets(const std::vector<HeldSet>& sets, std::size_t count, std::string_view fileName) {
  std::string list;
  // `sets` may hold fewer entries than `count` tells, since holding stops at kSetsListed. With 7
  // matches, 5 are listed and the next line says "and 2 more".
  for (std::size_t i = 0; i < sets.size() && i < kSetsListed; ++i) list += "\n  " + SetLabel(sets[i].set);
  if (count > kSetsListed) {
    list += "\n  and " + std::to_string(count - kSetsListed) + " more (orbwrite --list " + std::string(fileName) +
            " lists them all)";
  }
  return list;
}

// Changes A to Z alone, whatever the locale; other bytes, those of UTF-8 letters among them, must
// match exactly.
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes the length from `a` and would read past
  // the end of a shorter `b`.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}


}  // namespace

bool HasThreeLineMark(std::string_view title) { return TrimmedView(title).starts_with("0 "); }

std::string_view NameInTitle(std::string_view title) {
  const std::string_view trimmed = TrimmedView(title);
  // The second trim drops further blanks after the mark, so "0  ISS" gives "ISS".
  return HasThreeLineMark(trimmed) ? TrimmedView(trimmed.substr(2)) : trimmed;
}

bool SameSatelliteName(std::string_view a, std::string_view b) { return SameLetters(NameInTitle(a), NameInTitle(b)); }

bool NameStartsWith(std::string_view title, std::string_view start) {
  const std::string_view name = NameInTitle(title), wanted = NameInTitle(start);
  // Without the test for an empty start, every name would match, since each begins with the empty
  // text.
  return !wanted.empty() && name.size() >= wanted.size() && SameLetters(name.substr(0, wanted.size()), wanted);
}

namespace {

// The line's text at the same place in `bytes`.
FileLine InBytes(const FileLine& line, std::string_view bytes) {
  return {bytes.substr(line.begin, line.text.size()), line.number, line.begin, line.end};
}

}  // namespace

bool IsSetLine(std::string_view text, const FixedColumn& lineNumber) {
  // Ties the blank tested below, at index kLineNumberColumn, to the first blank column of both
  // lines: should the column tables change, this stops the build.
  static_assert(kLine1Blanks.front() == kLineNumberColumn + 1 &&
                kLine2Blanks.front() == kLineNumberColumn + 1);
  // The size test covers both indexes that follow it. A lone "1" fails it, and so can be a title.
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

SetFileReader::SetFileReader(std::string_view fileName, std::function<void(const SetInFile&)> take,
                             TextBetweenSets text)
    : fileName_(fileName), take_(std::move(take)), skipsText_(text == TextBetweenSets::kSkipped) {}

bool SetFileReader::Read(std::string_view piece) {
  // A refusal ends the loop at once, and later calls do nothing, so the first refusal is the one
  // that End reports.
  while (refusal_.empty() && !piece.empty()) {
    const std::size_t lineFeed = piece.find('\n');
    if (lineFeed == std::string_view::npos) {
      // May happen several times for one line: pieces "1 25", "544U" and " ...\n" gather here
      // until the line feed comes.
      partLine_.append(piece);
      break;
    }
    // A line that lies whole in the piece is judged where it is; only the start of
    // a line that the next piece ends is copied.
    if (partLine_.empty()) {
      // The added 1 is the line feed, which is not in the text but counts in the file offsets.
      TakeLine(piece.substr(0, lineFeed), lineFeed + 1);
    } else {
      partLine_.append(piece.substr(0, lineFeed));
      TakeLine(partLine_, partLine_.size() + 1);
      HoldLinesBegun();
      partLine_.clear();
    }
    piece.remove_prefix(lineFeed + 1);
  }
  // The piece belongs to the caller and may be gone by the next call, so the lines begun in it are
  // copied now.
  HoldLinesBegun();
  return refusal_.empty();
}

// The lines of the set begun are copied only when the bytes they lie in are about to
// go, so that a set that lies whole in a piece is never copied.
void SetFileReader::HoldLinesBegun() {
  if (expecting_ == Expecting::kSet) return;
  // Equal data pointers mean that the title was copied by an earlier call and needs no second
  // copy.
  if (hasTitle_ && title_.text.data() != titleText_.data()) {
    titleText_.assign(title_.text);
    title_.text = titleText_;
  }
  if (expecting_ == Expecting::kLine2 && line1_.text.data() != line1Text_.data()) {
    line1Text_.assign(line1_.text);
    line1_.text = line1Text_;
  }
}

std::string SetFileReader::End() {
  if (refusal_.empty() && !partLine_.empty()) {
    // No line feed ended this line, so its length in the file is its size without the added 1. It
    // may complete a set, so the callback can still be called from here.
    TakeLine(partLine_, partLine_.size());
    partLine_.clear();
  }
  // Among text an unfinished set is no error: its lines join the count of text lines, and the
  // refusal stays empty.
  if (skipsText_) {
    SkipLinesBegun();
  } else if (refusal_.empty()) {
    RefuseUnfinishedSet();
  }
  return refusal_;
}

// `bytes`: the line without its line feed; `length`: the bytes it takes in the file.
void SetFileReader::TakeLine(std::string_view bytes, std::size_t length) {
  // `end` is fixed before anything is trimmed, so it takes in the line feed, the carriage return
  // and the blanks.
  FileLine line{bytes, ++lineNumber_, lineBegin_, lineBegin_ + length};
  lineBegin_ = line.end;
  if (line.number == 1 && line.text.starts_with(kByteOrderMark)) {
    line.text.remove_prefix(kByteOrderMark.size());
    // `begin` must move with the text, because InBytes finds the text again from this offset.
    line.begin += kByteOrderMark.size();
  }
  // The carriage return goes before the blanks: in "ISS  \r" it would otherwise hide them from the
  // loop below.
  if (line.text.ends_with('\r')) line.text.remove_suffix(1);
  while (line.text.ends_with(' ')) {
    line.text.remove_suffix(1);
    ++line.trailingBlanks;
  }
  if (!line.text.empty()) {
    Judge(line);
  } else if (skipsText_ && expecting_ == Expecting::kLine1) {
    // Among text, a title stands just before its line 1.
    SkipLinesBegun();
  }
}

// A line that is neither a line 1 nor a line 2 begins a set as its title.
void SetFileReader::Judge(const FileLine& line) {
  if (skipsText_) return JudgeAmongText(line);
  const bool isLine1 = IsSetLine(line.text, kLine1NumberColumn);
  const bool isLine2 = !isLine1 && IsSetLine(line.text, kLine2NumberColumn);
  switch (expecting_) {
    case Expecting::kSet:
      // With no set begun there is no earlier line to blame, so the refusal names this line.
      if (isLine2) return Refuse(line, "not an element set: a line 1 does not come before this line 2");
      if (isLine1) break;
      hasTitle_ = true;
      title_ = line;
      expecting_ = Expecting::kLine1;
      return;
    case Expecting::kLine1:
      if (!isLine1) return RefuseUnfinishedSet();
      break;
    case Expecting::kLine2: {
      if (!isLine2) return RefuseUnfinishedSet();
      // Made whole at once: a set made empty and then filled in costs more than the
      // judging of its lines.
      const SetInFile set{hasTitle_ ? std::optional<FileLine>(title_) : std::nullopt, line1_, line};
      // Cleared so that a two-line set coming next does not inherit this title; `set` has its own
      // copy of the FileLine.
      hasTitle_ = false;
      expecting_ = Expecting::kSet;
      take_(set);
      return;
    }
  }
  line1_ = line;
  expecting_ = Expecting::kLine2;
}

// `expecting_` keeps its meaning: kLine1 holds the line that is the title if a line 1
// follows it at once, kLine2 a line 1 (and its title).
void SetFileReader::JudgeAmongText(const FileLine& line) {
  const bool isLine1 = IsSetLine(line.text, kLine1NumberColumn);
  const bool isLine2 = !isLine1 && IsSetLine(line.text, kLine2NumberColumn);
  if (expecting_ == Expecting::kLine2) {
    if (isLine2 && ReadCatalogueNumber(InColumns(line.text, kLine2CatalogueNumberColumns))) {
      const SetInFile set{hasTitle_ ? std::optional<FileLine>(title_) : std::nullopt, line1_, line};
      hasTitle_ = false;
      expecting_ = Expecting::kSet;
      take_(set);
      return;
    }
    SkipLinesBegun();
  }
  if (isLine1 && ReadCatalogueNumber(InColumns(line.text, kCatalogueNumberColumns))) {
    line1_ = line;
    expecting_ = Expecting::kLine2;
    return;
  }
  SkipLinesBegun();
  if (isLine1 || isLine2) {
    ++textLines_;
    return;
  }
  hasTitle_ = true;
  title_ = line;
  expecting_ = Expecting::kLine1;
}

// The lines of the set begun are text: a title that no line 1 follows, a line 1 that
// no line 2 follows.
void SetFileReader::SkipLinesBegun() {
  if (expecting_ == Expecting::kSet) return;
  textLines_ += (hasTitle_ ? 1 : 0) + (expecting_ == Expecting::kLine2 ? 1 : 0);
  hasTitle_ = false;
  expecting_ = Expecting::kSet;
}

void SetFileReader::Refuse(const FileLine& at, std::string_view why) {
  // A refusal that is not empty is also the signal that stops Read.
  refusal_ = WhereInFile(fileName_, at);
  refusal_ += why;
}

// The set begun is refused at its first line.
void SetFileReader::RefuseUnfinishedSet() {
  if (expecting_ == Expecting::kSet) return;
  if (hasTitle_) return Refuse(title_, "not an element set: a line 1 and a line 2 do not follow this line");
  Refuse(line1_, "not an element set: a line 2 does not follow this line 1");
}

std::string TextSkippedMessage(std::string_view fileName, std::size_t lines) {
  return std::string(fileName) + ": " + std::to_string(lines) +
         (lines == 1 ? " line of text that is no set" : " lines of text that are no set") + " skipped";
}

SetFile ReadSetFile(std::string_view bytes, std::string_view fileName) {
  SetFile file;
  SetFileReader reader(fileName, [&file, bytes](const SetInFile& set) {
    // The reader's views last for the callback only, and a last line without a line feed lies in
    // the reader's own buffer. The lines are therefore found again in `bytes` by their offsets.
    SetInFile inBytes{std::nullopt, InBytes(set.line1, bytes), InBytes(set.line2, bytes)};
    if (set.title) inBytes.title = InBytes(*set.title, bytes);
    file.sets.push_back(inBytes);
  });
  // The result can be ignored, because End returns the same refusal.
  reader.Read(bytes);
  file.refusal = reader.End();
  if (!file.refusal.empty()) file.sets.clear();
  return file;
}

std::string NotASetFileRefusal(std::string_view readerRefusal, std::string_view fileName) {
  if (readerRefusal.empty()) return {};
  return std::string(readerRefusal) + "; " + std::string(fileName) + " is not an element set file";
}

std::string CheckSetFile(std::string_view bytes, std::string_view fileName) {
  SetFileReader reader(fileName, [](const SetInFile&) {});
  reader.Read(bytes);
  return NotASetFileRefusal(reader.End(), fileName);
}

namespace {

// A number of digits, or the Alpha-5 form.
std::optional<std::int32_t> NumberOrAlpha5(std::string_view text) {
  // Nine digits make at most 999999999, which fits an int, so std::stoi cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  if (std::all_of(text.begin(), text.end(), IsDigit)) return std::stoi(std::string(text));
  if (text.size() == kCatalogueNumberColumns.width()) return ReadCatalogueNumber(text);
  return std::nullopt;
}

bool IsClassification(char c) { return std::string_view("UCSucs").find(c) != std::string_view::npos; }

}  // namespace

std::optional<std::int32_t> CatalogueNumberNamed(std::string_view text) {
  const std::string_view trimmed = TrimmedView(text);
  if (std::optional<std::int32_t> number = NumberOrAlpha5(trimmed)) return number;
  // Line 1's columns 3-8 copied whole: the number and its classification letter.
  if (trimmed.size() > 1 && IsClassification(trimmed.back())) return NumberOrAlpha5(trimmed.substr(0, trimmed.size() - 1));
  return std::nullopt;
}

std::vector<SetFault> FaultsOfSet(const SetInFile& set) {
  std::vector<SetFault> faults;
  // Most lines of a file are sound and in the usual form, told in one pass; only the
  // others are judged column by column.
  for (int lineNumber : {1, 2}) {
    const FileLine& line = lineNumber == 1 ? set.line1 : set.line2;
    if (!IsPlainlySoundLine(line.text, lineNumber)) AddLineFaults(line, lineNumber, faults);
  }
  const std::string_view number1 = InColumns(set.line1.text, kCatalogueNumberColumns);
  const std::string_view number2 = InColumns(set.line2.text, kLine2CatalogueNumberColumns);
  // Compared as values, not as text. Two unreadable numbers compare equal and add no fault here,
  // while one readable and one unreadable number differ.
  if (ReadCatalogueNumber(number1) != ReadCatalogueNumber(number2)) {
    faults.push_back({set.line2.number, kLine2CatalogueNumberColumns.first,
                      Columns(kLine2CatalogueNumberColumns) + " of line 2 hold the catalogue number " +
                          std::string(number2) + ", line 1 " + std::string(number1)});
  }
  return faults;
}

std::string CheckSet(const SetInFile& set, std::string_view fileName) {
  const std::vector<SetFault> faults = FaultsOfSet(set);
  if (faults.empty()) return {};
  return std::string(fileName) + ":" + std::to_string(faults.front().line) + ": " + faults.front().text;
}

SetChooser::SetChooser(std::string_view sat, std::string_view fileName)
    : fileName_(fileName), wanted_(Trim(sat)), number_(CatalogueNumberNamed(wanted_)) {}

void SetChooser::Take(const SetInFile& set) {
  ++setCount_;
  // An empty `wanted_` takes every set. With a number, names are not looked at, and a set whose
  // own number cannot be read does not match.
  if (wanted_.empty() || (number_ ? set.catalogueNumber() == number_ : SameSatelliteName(set.name(), wanted_))) {
    matches_.Hold(set);
  } else if (!number_ && matches_.count == 0 && NameStartsWith(set.name(), wanted_)) {
    // Looked for only until a set of the whole name has come: that one wins.
    startsWithName_.Hold(set);
  }
}

void SetChooser::Matches::Hold(const SetInFile& set) {
  // The first few are held: the one chosen, the one a warning names, the ones listed.
  if (++count > kSetsListed) return;
  std::string lines;
  lines.append(set.name()).append(set.line1.text).append(set.line2.text);
  // The views must point into the shared string, not into `lines`: its characters stay in place
  // when the vector grows or a HeldSet is copied.
  auto shared = std::make_shared<const std::string>(std::move(lines));
  const std::string_view view = *shared;
  const std::size_t titleLength = set.name().size();
  HeldSet kept{shared, set};
  if (set.title) kept.set.title->text = view.substr(0, titleLength);
  kept.set.line1.text = view.substr(titleLength, set.line1.text.size());
  kept.set.line2.text = view.substr(titleLength + set.line1.text.size());
  held.push_back(std::move(kept));
}

ChosenSet SetChooser::Choose(std::string_view readerRefusal) const {
  ChosenSet chosen;
  // A refused file gives no set, even if some had matched before the bad line, and setsInFile
  // stays 0.
  if (!readerRefusal.empty()) {
    chosen.refusal = NotASetFileRefusal(readerRefusal, fileName_);
    return chosen;
  }
  chosen.setsInFile = setCount_;
  // Sharing the lines along with the set keeps its views valid after the chooser is gone.
  const auto take = [&chosen](const HeldSet& held) {
    chosen.set = held.set;
    chosen.heldLines = held.lines;
  };
  const std::string& name = fileName_;
  const std::string& wanted = wanted_;
  // Starts of names count only when no whole name matched, so sets held before a whole match came
  // are ignored.
  if (matches_.count == 0 && startsWithName_.count == 1) {
    take(startsWithName_.held[0]);
    chosen.note = "--sat " + wanted + ": chose " + SetLabel(*chosen.set);
  } else if (matches_.count == 0 && startsWithName_.count > 1) {
    chosen.refusal = std::to_string(startsWithName_.count) + " sets in " + name + " have names that start with " +
                     wanted + ": choose one with --sat NUMBER" +
                     ListSets(startsWithName_.held, startsWithName_.count, fileName_);
  } else if (matches_.count == 0) {
    chosen.refusal = wanted.empty() ? name + " holds no element set"
                                    : name + " holds no set " + (number_ ? "of catalogue number " : "named ") + wanted;
  } else if (matches_.count == 1) {
    take(matches_.held[0]);
  } else if (number_) {
    // Sets are held in file order, so this is the first one with the number. More than one set of
    // a number gives a warning, whereas a shared name is refused below.
    take(matches_.held[0]);
    const SetInFile& other = matches_.held[1].set;
    chosen.warning = WhereInFile(fileName_, other.line1) + "another set of catalogue number " +
                     std::string(InColumns(other.line1.text, kCatalogueNumberColumns)) + " is not used";
  } else if (wanted.empty()) {
    chosen.refusal = name + " holds " + std::to_string(matches_.count) +
                     " element sets: choose one with --sat NUMBER or --sat NAME" +
                     ListSets(matches_.held, matches_.count, fileName_);
  } else {
    chosen.refusal = std::to_string(matches_.count) + " sets in " + name + " are named " + wanted +
                     ": choose one with --sat NUMBER" + ListSets(matches_.held, matches_.count, fileName_);
  }
  return chosen;
}

ChosenSet ChooseSet(std::string_view bytes, std::string_view sat, std::string_view fileName) {
  SetChooser chooser(sat, fileName);
  SetFileReader reader(fileName, [&chooser](const SetInFile& set) { chooser.Take(set); });
  reader.Read(bytes);
  // End runs before the body of Choose, and it may still hand over the last set, so the chooser
  // has seen every set by then.
  return chooser.Choose(reader.End());
}

}  // namespace orbwrite
