#pragma once

#include <span>
#include <string>
#include <string_view>

#include "elements/line_columns.h"

namespace orbwrite {

// The three lines of a set, without their line ends. A two-line set's title is empty.
struct SetLineTexts {
  std::string title;
  std::string line1;
  std::string line2;
};

// The lines written for a set that stood as `old` (lines 1 and 2 of a set that passed
// CheckSet, every byte as it stood): its own lines, with the columns of each field in
// `changed` taken from `made` (MakeLines' lines of the new values), and then the check
// digit of each line that changed. Everything else stays as it stood: the kept
// fields, the classification and ephemeris type, the columns between the fields, any
// blanks after the check digit, and a kept title whole, however long. A changed title
// is `made`'s; a changed catalogue number changes it in both lines. An old line too
// short to hold the columns gives `made`'s line.
//   old "1 00005U ... 0    06", changed {kEpochColumns} -> old line 1 with made's
//   columns 19-32 and its check digit anew; line 2 and the title as they stood
SetLineTexts KeptLines(const SetLineTexts& old, const SetLineTexts& made,
                       std::span<const LineColumns> changed);

// `text`, as wide as `columns` (of line 1 or 2), written in those columns of `lines`,
// and that line's check digit anew: a value whose columns are known as a text, not
// made from a binary value.
//   kEpochColumns, "26360.51782550" -> line 1 with it in columns 19-32
void WriteColumnsText(SetLineTexts& lines, const LineColumns& columns, std::string_view text);

}  // namespace orbwrite
