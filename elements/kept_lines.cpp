/*
 * Merges newly made lines into the lines a set already has, field by field. KeptLines starts from
 * a copy of the old lines, copies in the changed columns, and renews check digits last, once for
 * each touched line. WriteColumnsText does the same for one field given as text. Columns count
 * from 1 and string positions from 0, hence the `first - 1` offsets.
 */
#include "elements/kept_lines.h"

#include <cassert>

#include "elements/line_checksum.h"

namespace orbwrite {

namespace {

// `columns` of `made` written over the same columns of `line`.
void CopyColumns(std::string& line, const std::string& made, const LineColumns& columns) {
  line.replace(columns.first - 1, columns.width(), made, columns.first - 1, columns.width());
}

// The check digit of a line whose other columns changed.
void RenewCheckDigit(std::string& line) {
  // The old check digit must stay out of the sum; whatever follows column 69 is left alone.
  std::string digits = line.substr(0, kCheckDigitColumn - 1);
  AppendChecksum(digits);
  line[kCheckDigitColumn - 1] = digits.back();
}

bool SameColumns(const LineColumns& a, const LineColumns& b) {
  return a.line == b.line && a.first == b.first && a.last == b.last;
}

}  // namespace

SetLineTexts KeptLines(const SetLineTexts& old, const SetLineTexts& made,
                       std::span<const LineColumns> changed) {
  SetLineTexts lines = old;
  // Done before any copying, since replace throws when its start lies past the line's end.
  if (lines.line1.size() < kLineLength) lines.line1 = made.line1;
  if (lines.line2.size() < kLineLength) lines.line2 = made.line2;
  bool lineChanged[3] = {false, false, false};
  for (const LineColumns& columns : changed) {
    // The title's `first` is 0, so `first - 1` would wrap around; it is taken whole instead.
    if (columns.line == 0) {
      lines.title = made.title;
      continue;
    }
    const bool first = columns.line == 1;
    CopyColumns(first ? lines.line1 : lines.line2, first ? made.line1 : made.line2, columns);
    lineChanged[columns.line] = true;
    // Line 2 repeats the catalogue number of line 1.
    if (SameColumns(columns, kCatalogueNumberColumns)) {
      CopyColumns(lines.line2, made.line2, kLine2CatalogueNumberColumns);
      lineChanged[2] = true;
    }
  }
  if (lineChanged[1]) RenewCheckDigit(lines.line1);
  if (lineChanged[2]) RenewCheckDigit(lines.line2);
  return lines;
}

void WriteColumnsText(SetLineTexts& lines, const LineColumns& columns, std::string_view text) {
  assert(columns.line != 0 && text.size() == columns.width());
  std::string& line = columns.line == 1 ? lines.line1 : lines.line2;
  line.replace(columns.first - 1, columns.width(), text);
  RenewCheckDigit(line);
}

}  // namespace orbwrite
