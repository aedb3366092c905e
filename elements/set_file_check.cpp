#include "elements/set_file_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/plain_text.h"
#include "elements/field_in_set.h"
#include "elements/line_columns.h"
#include "elements/plainly_sound_line.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

enum class LineEnd { kNone, kLf, kCrLf };

// A line of the file as the check reads it: `line` as the SetFileReader makes it, and
// the bytes between its first column and its line end (the blanks at its end kept).
struct ReadLine {
  FileLine line;
  std::string_view content;
  LineEnd end = LineEnd::kNone;
  std::size_t next = 0;   // where the line after it begins
  int plainLine = 0;      // 1 or 2 for a line 1 or 2 that IsPlainlySoundLine takes
};

// Whether the line at `begin` is a line 1 or 2 that IsPlainlySoundLine takes, ended by
// LF or CR LF, and then `read` as LineAt reads it (no byte-order mark can begin such a
// line, nor a blank end it): most lines of a file of many sets, read without a search
// for their end (the line holds no line end of its own) and judged once.
bool PlainLineAt(std::string_view bytes, std::size_t begin, std::size_t number, ReadLine& read) {
  if (bytes.size() - begin <= kLineLength) return false;
  const std::string_view text = bytes.substr(begin, kLineLength);
  const char after = bytes[begin + kLineLength];
  const bool crLf = after == '\r' && begin + kLineLength + 1 < bytes.size() && bytes[begin + kLineLength + 1] == '\n';
  if (after != '\n' && !crLf) return false;
  const int lineNumber = text[0] == kLine1NumberColumn.character ? 1 : text[0] == kLine2NumberColumn.character ? 2 : 0;
  if (lineNumber == 0 || !IsPlainlySoundLine(text, lineNumber)) return false;
  const std::size_t next = begin + kLineLength + (crLf ? 2 : 1);
  read = {{text, number, begin, next, 0}, text, crLf ? LineEnd::kCrLf : LineEnd::kLf, next, lineNumber};
  return true;
}

ReadLine LineAt(std::string_view bytes, std::size_t begin, std::size_t number) {
  ReadLine read;
  const std::size_t lineFeed = bytes.find('\n', begin);
  const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
  read.next = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
  std::string_view content = bytes.substr(begin, end - begin);
  std::size_t first = begin;
  if (number == 1 && content.starts_with(kByteOrderMark)) {
    content.remove_prefix(kByteOrderMark.size());
    first += kByteOrderMark.size();
  }
  // A carriage return at the very end of the file ends its line, as the reader takes
  // it, but tells no kind of line end.
  const bool lineFed = lineFeed != std::string_view::npos;
  if (content.ends_with('\r')) {
    content.remove_suffix(1);
    read.end = lineFed ? LineEnd::kCrLf : LineEnd::kNone;
  } else {
    read.end = lineFed ? LineEnd::kLf : LineEnd::kNone;
  }
  read.content = content;
  std::string_view text = content;
  std::size_t trailingBlanks = 0;
  while (text.ends_with(' ')) {
    text.remove_suffix(1);
    ++trailingBlanks;
  }
  read.line = {text, number, first, read.next, trailingBlanks};
  return read;
}

// Which line of a set a line of 69 characters is by its blank columns alone: 1 or 2
// when it has every blank of that line and not every blank of the other (a line 1's
// epoch fills column 26, a line 2's eccentricity column 33), else 0.
int ShapeOf(std::string_view text) {
  if (text.size() != kLineLength) return 0;
  auto hasBlanksOf = [text](int line) {
    for (std::size_t column : BlankColumns(line)) {
      if (text[column - 1] != ' ') return false;
    }
    return true;
  };
  const bool one = hasBlanksOf(1), two = hasBlanksOf(2);
  return one == two ? 0 : one ? 1 : 2;
}

// What a line is where a line `wanted` (1 or 2) of a set may come: by its number and
// the blank behind it, as the reader takes it; a line that has the shape of the line
// wanted is that line with another number in its column 1.
int LineOfSet(std::string_view text, int wanted) {
  const int marked = IsSetLine(text, kLine1NumberColumn) ? 1 : IsSetLine(text, kLine2NumberColumn) ? 2 : 0;
  return marked != wanted && ShapeOf(text) == wanted ? wanted : marked;
}

std::string Decimals2(double value) {
  const auto hundredths = static_cast<std::int64_t>(std::floor(value * 100));
  const std::int64_t fraction = hundredths % 100;
  return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

class FaultFinder {
 public:
  FaultFinder(std::string_view bytes, const std::optional<EpochAgeLimit>& maxAge,
              const std::function<void(const SetFileFault&)>& take)
      : bytes_(bytes), maxAge_(maxAge), take_(take) {
    // A byte-order mark past the file's first byte is one that `cat` of two files
    // brought along: it would hide in a title, or make a set's line no set line.
    holdsOddBytes_ = bytes.find('\t') != std::string_view::npos || bytes.find('\xA0') != std::string_view::npos ||
                     bytes.find(kByteOrderMark, 1) != std::string_view::npos;
    holdsCarriageReturn_ = bytes.find('\r') != std::string_view::npos;
    // Room for as many sets as the file can hold of two whole lines, so that the list
    // of a file of many sets is not copied as it grows.
    firstSets_.reserve(bytes.size() / (2 * (kLineLength + 1)));
  }

  void Run() {
    for (std::size_t at = 0, number = 1; at < bytes_.size(); ++number) {
      ReadLine read;
      if (!PlainLineAt(bytes_, at, number, read)) read = LineAt(bytes_, at, number);
      at = read.next;
      FaultsInLine(read);
      if (!read.line.text.empty()) Judge(read.line, read.next, number, read.plainLine);
      if (expecting_ == kSet) Flush(kNoSet);
    }
    if (expecting_ == kLine1) Stray(title_, "a line 1 and a line 2 do not follow this line");
    if (expecting_ == kLine2) Unfinished();
    Flush(kNoSet);
  }

 private:
  enum Expecting { kSet, kLine1, kLine2 };

  void Fault(std::size_t line, std::size_t column, std::string text) {
    pending_.push_back({line, column, std::move(text), kNoSet});
  }

  // Hands on, in order, the faults found so far in the lines before `line`.
  void Flush(std::size_t line) {
    if (pending_.empty()) return;
    std::stable_sort(pending_.begin(), pending_.end(), [](const SetFileFault& a, const SetFileFault& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    std::size_t handed = 0;
    for (; handed < pending_.size() && pending_[handed].line < line; ++handed) take_(pending_[handed]);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(handed));
  }

  void FaultsInLine(const ReadLine& read) {
    const std::size_t number = read.line.number;
    if (number == 1 && bytes_.starts_with(kByteOrderMark)) {
      Fault(1, 1, "a UTF-8 byte-order mark (EF BB BF) begins the file");
    }
    const std::string_view content = read.content;
    // Most files hold no tab, no A0 and no byte-order mark inside at all, and most
    // lines no carriage return but the one of their line end (a plain line none).
    if (!holdsOddBytes_ && (read.plainLine != 0 || !holdsCarriageReturn_ || content.find('\r') == std::string_view::npos)) {
      return EndOfLine(read);
    }
    auto kind = [&](std::string_view what, std::string_view instead, auto isOne) {
      std::size_t first = 0, count = 0;
      for (std::size_t i = 0; i < content.size(); ++i) {
        if (!isOne(i)) continue;
        if (count++ == 0) first = i;
      }
      if (count == 0) return;
      std::string text = "column " + std::to_string(first + 1) + " holds " + std::string(what);
      text += instead;
      if (count > 1) text += " (" + std::to_string(count) + " in this line)";
      Fault(number, first + 1, std::move(text));
    };
    kind("a tab", ", not blanks", [content](std::size_t i) { return content[i] == '\t'; });
    kind("a non-breaking space (UTF-8 C2 A0)", ", not a blank", [content](std::size_t i) {
      return content[i] == '\xC2' && i + 1 < content.size() && content[i + 1] == '\xA0';
    });
    kind("a non-breaking space (byte A0)", ", not a blank", [content](std::size_t i) {
      return content[i] == '\xA0' && (i == 0 || content[i - 1] != '\xC2');
    });
    kind("a carriage return", " that ends no line", [content](std::size_t i) { return content[i] == '\r'; });
    kind("a UTF-8 byte-order mark (EF BB BF)", ", which belongs only at the file's start",
         [content](std::size_t i) { return content.substr(i).starts_with(kByteOrderMark); });
    EndOfLine(read);
  }

  void EndOfLine(const ReadLine& read) {
    const std::size_t number = read.line.number;
    if (read.end == LineEnd::kNone) return;
    if (!firstEnd_) {
      firstEnd_.emplace(number, read.end);
    } else if (read.end != firstEnd_->second && !mixedEndsFound_) {
      mixedEndsFound_ = true;
      auto name = [](LineEnd end) { return end == LineEnd::kLf ? "LF" : "CR LF"; };
      Fault(number, 1, std::string("this line ends with ") + name(read.end) + ", line " +
                           std::to_string(firstEnd_->first) + " with " + name(firstEnd_->second) +
                           ": one file, two kinds of line end");
    }
  }

  // `plainLine`: 1 or 2 for a line that IsPlainlySoundLine takes as that line, which
  // is what LineOfSet makes of it (it has the number and the shape of its line).
  void Judge(const FileLine& line, std::size_t next, std::size_t number, int plainLine) {
    auto lineOfSet = [&](int wanted) { return plainLine != 0 ? plainLine : LineOfSet(line.text, wanted); };
    const bool plain = plainLine != 0;
    switch (expecting_) {
      case kSet: {
        const int which = lineOfSet(1);
        if (which == 0 || (!plain && ShapeOf(line.text) == 0 && TitleFollowedBySet(next, number))) {
          if (which != 0) {
            Fault(line.number, 1, "the title reads as line " + std::to_string(which) + " of a set (it begins \"" +
                                      std::string(line.text.substr(0, 2)) + "\")");
          }
          title_ = line;
          hasTitle_ = true;
          expecting_ = kLine1;
          return;
        }
        if (which == 2) return Stray(line, "a line 1 does not come before this line 2");
        break;
      }
      case kLine1:
        if (lineOfSet(1) != 1) {
          Stray(title_, "a line 1 and a line 2 do not follow this line");
          return Rejudge(line, next, number, plainLine);
        }
        break;
      case kLine2:
        if (lineOfSet(2) != 2) {
          Unfinished();
          return Rejudge(line, next, number, plainLine);
        }
        TakeSet({hasTitle_ ? std::optional<FileLine>(title_) : std::nullopt, line1_, line}, line1Plain_ && plain);
        hasTitle_ = false;
        expecting_ = kSet;
        return;
    }
    line1_ = line;
    line1Plain_ = plain;
    expecting_ = kLine2;
  }

  // The line after a set begun and broken begins anew; the faults of the lines before
  // it are all found.
  void Rejudge(const FileLine& line, std::size_t next, std::size_t number, int plainLine) {
    hasTitle_ = false;
    expecting_ = kSet;
    Flush(line.number);
    Judge(line, next, number, plainLine);
  }

  // Whether the two lines after the one at `number` (blank lines aside) are a line 1
  // and a line 2, so that it is their title, though it reads as a set's line.
  bool TitleFollowedBySet(std::size_t next, std::size_t number) const {
    int wanted = 1;
    for (std::size_t at = next; at < bytes_.size() && wanted <= 2;) {
      const ReadLine read = LineAt(bytes_, at, ++number);
      at = read.next;
      if (read.line.text.empty()) continue;
      if (LineOfSet(read.line.text, wanted) != wanted) return false;
      ++wanted;
    }
    return wanted > 2;
  }

  void Stray(const FileLine& line, std::string_view why) {
    Fault(line.number, 1, "text between sets: " + std::string(why));
  }

  void Unfinished() { Stray(line1_, "a line 2 does not follow this line 1"); }

  // `plain`: both lines are ones that IsPlainlySoundLine takes; with the same catalogue
  // number columns, FaultsOfSet has nothing to find in them.
  void TakeSet(const SetInFile& set, bool plain) {
    if (!plain || InColumns(set.line1.text, kCatalogueNumberColumns) !=
                      InColumns(set.line2.text, kLine2CatalogueNumberColumns)) {
      for (SetFault& fault : FaultsOfSet(set)) Fault(fault.line, fault.column, std::move(fault.text));
    }
    BetweenSets(set);
    if (maxAge_) AgeOf(set);
    const std::size_t first = set.title ? set.title->number : set.line1.number;
    for (SetFileFault& fault : pending_) {
      if (fault.line >= first) fault.setBegin = set.begin();
    }
    Flush(kNoSet);
  }

  void BetweenSets(const SetInFile& set) {
    const std::optional<std::int32_t> number = set.catalogueNumber();
    if (!number || *number < 0) return;
    const std::string_view name = NameInTitle(set.name());
    const auto index = static_cast<std::size_t>(*number);
    // Grown by halves at least, as the numbers of a file mostly rise set by set.
    if (index >= setOfNumber_.size()) setOfNumber_.resize(std::max(index + 1, setOfNumber_.size() * 3 / 2));
    if (setOfNumber_[index] != 0) {
      const FirstSet& first = firstSets_[setOfNumber_[index] - 1];
      const std::string_view numberText = TrimmedView(InColumns(set.line1.text, kCatalogueNumberColumns));
      std::string text = "catalogue number " + std::string(numberText) + " stands twice: line " +
                         std::to_string(first.line1) + " has it too";
      if (!name.empty() && !first.name.empty() && !SameSatelliteName(name, first.name)) {
        text += ", named " + std::string(first.name);
      }
      Fault(set.line1.number, kCatalogueNumberColumns.first, std::move(text));
    } else {
      firstSets_.push_back({set.line1.number, name});
      setOfNumber_[index] = static_cast<std::uint32_t>(firstSets_.size());
    }
  }

  void AgeOf(const SetInFile& set) {
    const std::string_view columns = InColumns(set.line1.text, kEpochColumns);
    const std::string_view epoch = TrimmedView(columns);
    const std::optional<double> days = EpochDays(columns);
    if (!days) {
      // An epoch that cannot be read as a number is a fault of FaultsOfSet already.
      if (ColumnsReadable(columns, kEpochColumns)) {
        Fault(set.line1.number, kEpochColumns.first,
              "the epoch " + std::string(epoch) + " is no YYDDD.DDDDDDDD date: its age is not known");
      }
      return;
    }
    if (std::string fault = EpochAgeFault(columns, *maxAge_); !fault.empty()) {
      Fault(set.line1.number, kEpochColumns.first, std::move(fault));
    }
  }

  // The first set of a number, what a message about its number names of it: its line
  // 1, and its name as a view into the file's bytes.
  struct FirstSet {
    std::size_t line1 = 0;
    std::string_view name;
  };
  std::string_view bytes_;
  bool holdsOddBytes_ = false;
  bool holdsCarriageReturn_ = false;
  const std::optional<EpochAgeLimit>& maxAge_;
  const std::function<void(const SetFileFault&)>& take_;
  std::vector<SetFileFault> pending_;   // of the set begun and the line being read
  Expecting expecting_ = kSet;
  bool hasTitle_ = false;
  FileLine title_, line1_;
  bool line1Plain_ = false;
  std::optional<std::pair<std::size_t, LineEnd>> firstEnd_;   // the first line with a line end
  bool mixedEndsFound_ = false;
  // By catalogue number (340,000 at most), the first set of each number in firstSets_,
  // counted from 1; 0 while the number has not come.
  std::vector<std::uint32_t> setOfNumber_;
  std::vector<FirstSet> firstSets_;
};

}  // namespace

std::string EpochAgeFault(std::string_view columns, const EpochAgeLimit& limit) {
  const std::optional<double> days = EpochDays(columns);
  if (!days) return {};
  const double now = std::chrono::duration<double, std::ratio<86400>>(limit.now.time_since_epoch()).count();
  if (now - *days <= limit.days) return {};
  return "the epoch " + std::string(TrimmedView(columns)) + " is " + Decimals2(now - *days) + " days old";
}

void FindSetFileFaults(std::string_view bytes, const std::optional<EpochAgeLimit>& maxAge,
                       const std::function<void(const SetFileFault&)>& take) {
  FaultFinder(bytes, maxAge, take).Run();
}

std::vector<SetFileFault> SetFileFaults(std::string_view bytes, const std::optional<EpochAgeLimit>& maxAge) {
  std::vector<SetFileFault> faults;
  FindSetFileFaults(bytes, maxAge, [&faults](const SetFileFault& fault) { faults.push_back(fault); });
  return faults;
}

std::size_t SetsWithFaults(std::string_view bytes, std::size_t skippedSetBegin) {
  // The faults of a set come together, and the sets in the order of the file.
  std::size_t count = 0, last = kNoSet;
  FindSetFileFaults(bytes, std::nullopt, [&](const SetFileFault& fault) {
    if (fault.setBegin == kNoSet || fault.setBegin == skippedSetBegin || fault.setBegin == last) return;
    last = fault.setBegin;
    ++count;
  });
  return count;
}

std::optional<double> EpochDays(std::string_view columns) {
  if (columns.size() < 3 || !IsDigit(columns[0]) || !IsDigit(columns[1])) return std::nullopt;
  const std::string_view day = columns.substr(2);
  const std::size_t point = day.find('.');
  const std::string_view whole = day.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : day.substr(point + 1);
  if (!AllDigits(whole) || (!fraction.empty() && !AllDigits(fraction))) return std::nullopt;
  double value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  double scale = 1;
  for (char c : fraction) value += (c - '0') * (scale /= 10);
  const int twoDigits = (columns[0] - '0') * 10 + (columns[1] - '0');
  const int year = twoDigits >= 57 ? 1900 + twoDigits : 2000 + twoDigits;
  const std::chrono::sys_days newYear{std::chrono::year(year) / std::chrono::January / 1};
  return static_cast<double>(newYear.time_since_epoch().count()) + value - 1;
}

}  // namespace orbwrite
