#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace orbwrite {

// Where each field of a two-line element set stands: the one table of the format's
// columns, which the line builder, the set reader, the merge and the answers typed
// back from a set all read. Columns count from 1, both ends included.

// Lines 1 and 2 have this many characters, the check digit in the last.
inline constexpr std::size_t kLineLength = 69;
inline constexpr std::size_t kCheckDigitColumn = kLineLength;

// Each line starts with its number ('1' or '2') in this column.
inline constexpr std::size_t kLineNumberColumn = 1;

// How a field's columns are read, and typed back as an answer.
enum class ColumnsKind {
  kTitle,            // the title line, as it stands (without its trailing blanks)
  kCatalogueNumber,  // five digits or Alpha-5, typed as they stand ("E8493")
  kText,             // any characters, typed without the blanks at their end
  kNumber,           // a decimal number with an optional sign, typed without blanks
  kCount,            // digits only, typed without blanks
  kEccentricity,     // seven digits of a fraction, typed behind a point (".0006703")
  kDragTerm,         // sign or blank, NNNNN, exponent sign and digit: "-11606-4"
};

// One field's place: `line` 0 for the title line (no columns), 1 or 2. `name` is the
// field as messages about the set name it.
struct LineColumns {
  int line = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  ColumnsKind kind = ColumnsKind::kTitle;
  std::string_view name;

  constexpr std::size_t width() const { return last - first + 1; }
};

inline constexpr LineColumns kNameColumns{0, 0, 0, ColumnsKind::kTitle, "Satellite Name"};
// Line 1.
inline constexpr LineColumns kCatalogueNumberColumns{1, 3, 7, ColumnsKind::kCatalogueNumber, "NORAD Number"};
inline constexpr LineColumns kDesignationColumns{1, 10, 17, ColumnsKind::kText, "IAU Designation"};
inline constexpr LineColumns kEpochColumns{1, 19, 32, ColumnsKind::kNumber, "Epoch Time"};
inline constexpr LineColumns kNdot2Columns{1, 34, 43, ColumnsKind::kNumber, "NDOT2 Drag/Decay"};
inline constexpr LineColumns kNddot6Columns{1, 45, 52, ColumnsKind::kDragTerm, "NDDOT6 Drag"};
inline constexpr LineColumns kBstarColumns{1, 54, 61, ColumnsKind::kDragTerm, "BSTAR"};
inline constexpr LineColumns kElementSetNumberColumns{1, 65, 68, ColumnsKind::kCount, "Element Set Number"};
// Line 2.
inline constexpr LineColumns kInclinationColumns{2, 9, 16, ColumnsKind::kNumber, "Inclination"};
inline constexpr LineColumns kNodeColumns{2, 18, 25, ColumnsKind::kNumber, "RA of Ascend Node"};
inline constexpr LineColumns kEccentricityColumns{2, 27, 33, ColumnsKind::kEccentricity, "Eccentricity"};
inline constexpr LineColumns kPerigeeColumns{2, 35, 42, ColumnsKind::kNumber, "Arg of Perigee"};
inline constexpr LineColumns kAnomalyColumns{2, 44, 51, ColumnsKind::kNumber, "Mean Anomaly"};
inline constexpr LineColumns kMeanMotionColumns{2, 53, 63, ColumnsKind::kNumber, "Mean Motion"};
inline constexpr LineColumns kRevolutionColumns{2, 64, 68, ColumnsKind::kCount, "Epoch Rev/Orbit"};

// Line 2 repeats line 1's catalogue number in the same columns.
inline constexpr LineColumns kLine2CatalogueNumberColumns{2, 3, 7, ColumnsKind::kCatalogueNumber, "NORAD Number"};

// The column of the mean motion's point: its whole part stands before it, its
// fraction digits after it.
inline constexpr std::size_t kMeanMotionPointColumn = 55;

// The fifteen fields in the order of the lines.
inline constexpr std::array<LineColumns, 15> kFieldColumns = {
    kNameColumns,          kCatalogueNumberColumns, kDesignationColumns,      kEpochColumns,
    kNdot2Columns,         kNddot6Columns,          kBstarColumns,            kElementSetNumberColumns,
    kInclinationColumns,   kNodeColumns,            kEccentricityColumns,     kPerigeeColumns,
    kAnomalyColumns,       kMeanMotionColumns,      kRevolutionColumns,
};

// A column that holds the same character in every line the program writes.
struct FixedColumn {
  int line = 0;   // 1 or 2
  std::size_t column = 0;
  char character = ' ';
  std::string_view name;
};

inline constexpr FixedColumn kLine1NumberColumn{1, kLineNumberColumn, '1', "Line Number"};
inline constexpr FixedColumn kLine2NumberColumn{2, kLineNumberColumn, '2', "Line Number"};
// Line 1's classification (U: unclassified) and ephemeris type (0: the one in use).
inline constexpr FixedColumn kClassificationColumn{1, 8, 'U', "Classification"};
inline constexpr FixedColumn kEphemerisTypeColumn{1, 63, '0', "Ephemeris Type"};

inline constexpr std::array<FixedColumn, 4> kFixedColumns = {
    kLine1NumberColumn, kClassificationColumn, kEphemerisTypeColumn, kLine2NumberColumn};

// Columns between the fields, which hold blanks in a sound line.
inline constexpr std::array<std::size_t, 8> kLine1Blanks = {2, 9, 18, 33, 44, 53, 62, 64};
inline constexpr std::array<std::size_t, 7> kLine2Blanks = {2, 8, 17, 26, 34, 43, 52};

constexpr std::span<const std::size_t> BlankColumns(int line) {
  return line == 1 ? std::span<const std::size_t>(kLine1Blanks) : std::span<const std::size_t>(kLine2Blanks);
}

// The text that `columns` of a line 1 or 2 hold: shorter where the line ends inside
// them, empty where it ends before them.
constexpr std::string_view InColumns(std::string_view line, const LineColumns& columns) {
  if (line.size() < columns.first) return {};
  return line.substr(columns.first - 1, columns.width());
}

// Every column of lines 1 and 2 is exactly one thing: a field, a fixed column, a blank
// column or the check digit, so that a line written field by field at the table's
// columns has no gap the table does not call blank. There is one title, and the mean
// motion's point lies inside its field.
constexpr bool ColumnsAreConsistent() {
  int titles = 0;
  for (const LineColumns& field : kFieldColumns) titles += field.line == 0 ? 1 : 0;
  if (titles != 1) return false;
  if (kMeanMotionPointColumn <= kMeanMotionColumns.first ||
      kMeanMotionPointColumn >= kMeanMotionColumns.last) {
    return false;
  }
  for (int line : {1, 2}) {
    std::array<int, kLineLength + 1> uses{};   // by column, from 1
    auto use = [&uses](std::size_t first, std::size_t last) {
      if (first < 1 || first > last || last > kLineLength) return false;
      for (std::size_t column = first; column <= last; ++column) ++uses[column];
      return true;
    };
    for (const LineColumns& field : kFieldColumns) {
      if (field.line == line && !use(field.first, field.last)) return false;
    }
    if (line == 2 && !use(kLine2CatalogueNumberColumns.first, kLine2CatalogueNumberColumns.last)) {
      return false;
    }
    for (const FixedColumn& fixed : kFixedColumns) {
      if (fixed.line == line && !use(fixed.column, fixed.column)) return false;
    }
    for (std::size_t blank : BlankColumns(line)) {
      if (!use(blank, blank)) return false;
    }
    if (!use(kCheckDigitColumn, kCheckDigitColumn)) return false;
    for (std::size_t column = 1; column <= kLineLength; ++column) {
      if (uses[column] != 1) return false;
    }
  }
  return kLine2CatalogueNumberColumns.first == kCatalogueNumberColumns.first &&
         kLine2CatalogueNumberColumns.last == kCatalogueNumberColumns.last;
}
static_assert(ColumnsAreConsistent());

}  // namespace orbwrite
