#pragma once

// Test support: lines 1 and 2 of a two-line element set checked field by field
// against the shapes of the format: digits where digits go, the point, a sign only in
// a sign column, blanks only where a field is padded or the format has a blank. The
// shape of each line is laid out from the table of the lines' columns.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/plain_text.h"
#include "elements/line_columns.h"

namespace orbwrite::testing {

// The shape of a field, one character per column:
//   'd' a digit            ' ' '.' that very character
//   's' a sign: blank or '-'   'e' an exponent's sign: '+' or '-'
//   'c' the catalogue number's first column: a digit, or an Alpha-5 letter (A-Z
//       without I and O)
//   't' any byte (the designation, as typed)
//   'r' a right-aligned number: a run of these columns holds blanks, then at least
//       one digit
//   'n' the mean motion's tens column: a digit, a blank, or the '-' of a negative
//       mean motion (whose magnitude is below 10)
// A fixed column's shape is its character, a blank column's a blank, the check
// digit's 'd'.
struct FieldShape {
  LineColumns columns;
  std::string_view shape;
};
inline constexpr FieldShape kFieldShapes[] = {
    {kCatalogueNumberColumns, "cdddd"},   {kDesignationColumns, "tttttttt"},
    {kEpochColumns, "ddddd.dddddddd"},    {kNdot2Columns, "s.dddddddd"},
    {kNddot6Columns, "sddddded"},         {kBstarColumns, "sddddded"},
    {kElementSetNumberColumns, "rrrr"},
    {kLine2CatalogueNumberColumns, "cdddd"}, {kInclinationColumns, "rrr.dddd"},
    {kNodeColumns, "rrr.dddd"},           {kEccentricityColumns, "ddddddd"},
    {kPerigeeColumns, "rrr.dddd"},        {kAnomalyColumns, "rrr.dddd"},
    {kMeanMotionColumns, "nd.dddddddd"},  {kRevolutionColumns, "rrrrr"},
};
inline constexpr std::string_view kCheckDigitName = "Check Digit";

// The shape of line 1 or 2, column by column. A field's shape that does not fill its
// columns, or a column the table leaves to nothing, stops the compilation.
constexpr std::array<char, kLineLength> LineShape(int line) {
  std::array<char, kLineLength> shape{};
  for (std::size_t blank : BlankColumns(line)) shape[blank - 1] = ' ';
  for (const FixedColumn& fixed : kFixedColumns) {
    if (fixed.line == line) shape[fixed.column - 1] = fixed.character;
  }
  for (const FieldShape& field : kFieldShapes) {
    if (field.columns.line != line) continue;
    if (field.shape.size() != field.columns.width()) throw "a field's shape does not fill its columns";
    for (std::size_t i = 0; i < field.shape.size(); ++i) shape[field.columns.first - 1 + i] = field.shape[i];
  }
  shape[kCheckDigitColumn - 1] = 'd';
  for (char c : shape) {
    if (c == '\0') throw "a column of the line has no shape";
  }
  return shape;
}
inline constexpr std::array<char, kLineLength> kLine1ShapeColumns = LineShape(1);
inline constexpr std::array<char, kLineLength> kLine2ShapeColumns = LineShape(2);
inline constexpr std::string_view kLine1Shape(kLine1ShapeColumns.data(), kLine1ShapeColumns.size());
inline constexpr std::string_view kLine2Shape(kLine2ShapeColumns.data(), kLine2ShapeColumns.size());

inline bool FitsColumn(char shape, char c) {
  switch (shape) {
    case 'd': return IsDigit(c);
    case 's': return c == ' ' || c == '-';
    case 'n': return IsDigit(c) || c == ' ' || c == '-';
    case 'e': return c == '+' || c == '-';
    case 'c': return IsDigit(c) || (c >= 'A' && c <= 'Z' && c != 'I' && c != 'O');
    case 't': return true;
    default: return c == shape;
  }
}

// The first column of `line` off its `shape`, 0 when there is none (from 1).
inline std::size_t FirstColumnOffShape(std::string_view line, std::string_view shape) {
  if (line.size() != shape.size()) return line.size() < shape.size() ? line.size() + 1 : shape.size() + 1;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] != 'r') {
      if (!FitsColumn(shape[i], line[i])) return i + 1;
      continue;
    }
    // A run of 'r': blanks, then digits to its end.
    std::size_t end = i;
    while (end < shape.size() && shape[end] == 'r') ++end;
    std::size_t digit = i;
    while (digit < end && line[digit] == ' ') ++digit;
    if (digit == end) return end;
    for (; digit < end; ++digit) {
      if (!IsDigit(line[digit])) return digit + 1;
    }
    i = end - 1;
  }
  return 0;
}

// The name of what stands in `column` of line 1 or 2: the field, fixed column or
// check digit that starts there or last before it (a blank column takes the name of
// the field it follows).
inline std::string_view NameAt(int lineNumber, std::size_t column) {
  std::size_t first = 0;
  std::string_view name;
  auto consider = [&](std::size_t start, std::string_view what) {
    if (start <= column && start >= first) {
      first = start;
      name = what;
    }
  };
  for (const FixedColumn& fixed : kFixedColumns) {
    if (fixed.line == lineNumber) consider(fixed.column, fixed.name);
  }
  for (const FieldShape& field : kFieldShapes) {
    if (field.columns.line == lineNumber) consider(field.columns.first, field.columns.name);
  }
  consider(kCheckDigitColumn, kCheckDigitName);
  return name;
}

inline std::string DescribeColumn(int lineNumber, std::string_view line, std::size_t column) {
  std::string text = "line " + std::to_string(lineNumber) + " " + std::string(NameAt(lineNumber, column)) +
                     ", column " + std::to_string(column);
  text += column <= line.size() ? ": '" + std::string(1, line[column - 1]) + "'" : ": missing";
  return text;
}

// The first column of either line that is off the format's shape, named by its
// field ("line 2 Eccentricity, column 29: '-'"), or "" when both lines have it.
inline std::string MisshapenField(std::string_view line1, std::string_view line2) {
  if (const std::size_t column = FirstColumnOffShape(line1, kLine1Shape)) {
    return DescribeColumn(1, line1, column);
  }
  if (const std::size_t column = FirstColumnOffShape(line2, kLine2Shape)) {
    return DescribeColumn(2, line2, column);
  }
  return "";
}

}  // namespace orbwrite::testing
