#pragma once

// Test support: lines 1 and 2 of a two-line element set checked field by field
// against the shapes of the format: digits where digits go, the point, a sign only in
// a sign column, blanks only where a field is padded or the format has a blank.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/plain_text.h"

namespace orbwrite::testing {

// The shape of each column, one character per column:
//   'd' a digit            ' ' '.' 'U' '0' '1' '2' that very character
//   's' a sign: blank or '-'   'e' an exponent's sign: '+' or '-'
//   'c' the catalogue number's first column: a digit, or an Alpha-5 letter (A-Z
//       without I and O)
//   't' any byte (the designation, as typed)
//   'r' a right-aligned number: a run of these columns holds blanks, then at least
//       one digit
//   'n' the mean motion's tens column: a digit, a blank, or the '-' of a negative
//       mean motion (whose magnitude is below 10)
inline constexpr std::string_view kLine1Shape =
    "1 cddddU tttttttt ddddd.dddddddd s.dddddddd sddddded sddddded 0 rrrrd";
inline constexpr std::string_view kLine2Shape =
    "2 cdddd rrr.dddd rrr.dddd ddddddd rrr.dddd rrr.dddd nd.ddddddddrrrrrd";

struct FieldName {
  std::size_t firstColumn;  // from 1
  const char* name;
};
inline constexpr FieldName kLine1Fields[] = {
    {1, "line number"}, {3, "catalogue number"}, {8, "classification"}, {10, "designation"},
    {19, "epoch"},      {34, "NDOT2"},           {45, "NDDOT6"},        {54, "BSTAR"},
    {63, "ephemeris type"}, {65, "element set number"}, {69, "check digit"}};
inline constexpr FieldName kLine2Fields[] = {
    {1, "line number"},  {3, "catalogue number"}, {9, "inclination"}, {18, "node"},
    {27, "eccentricity"}, {35, "argument of perigee"}, {44, "mean anomaly"},
    {53, "mean motion"}, {64, "revolution number"}, {69, "check digit"}};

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

template <std::size_t count>
std::string DescribeColumn(int lineNumber, std::string_view line, std::size_t column,
                           const FieldName (&fields)[count]) {
  const char* name = fields[0].name;
  for (const FieldName& field : fields) {
    if (field.firstColumn <= column) name = field.name;
  }
  std::string text = "line " + std::to_string(lineNumber) + " " + name + ", column " + std::to_string(column);
  text += column <= line.size() ? ": '" + std::string(1, line[column - 1]) + "'" : ": missing";
  return text;
}

// The first column of either line that is off the format's shape, named by its
// field ("line 2 eccentricity, column 29: '-'"), or "" when both lines have it.
inline std::string MisshapenField(std::string_view line1, std::string_view line2) {
  if (const std::size_t column = FirstColumnOffShape(line1, kLine1Shape)) {
    return DescribeColumn(1, line1, column, kLine1Fields);
  }
  if (const std::size_t column = FirstColumnOffShape(line2, kLine2Shape)) {
    return DescribeColumn(2, line2, column, kLine2Fields);
  }
  return "";
}

}  // namespace orbwrite::testing
