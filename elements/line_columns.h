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

// The fifteen fields in the order of the lines.
inline constexpr std::array<LineColumns, 15> kFieldColumns = {
    kNameColumns,          kCatalogueNumberColumns, kDesignationColumns,      kEpochColumns,
    kNdot2Columns,         kNddot6Columns,          kBstarColumns,            kElementSetNumberColumns,
    kInclinationColumns,   kNodeColumns,            kEccentricityColumns,     kPerigeeColumns,
    kAnomalyColumns,       kMeanMotionColumns,      kRevolutionColumns,
};

// Columns between the fields, which hold blanks in a sound line.
inline constexpr std::array<std::size_t, 8> kLine1Blanks = {2, 9, 18, 33, 44, 53, 62, 64};
inline constexpr std::array<std::size_t, 7> kLine2Blanks = {2, 8, 17, 26, 34, 43, 52};

// Every field of lines 1 and 2 lies after the line number and before the check digit,
// no two overlap, no blank column lies inside one, and there is one title.
constexpr bool ColumnsAreConsistent() {
  auto inside = [](std::size_t column, const LineColumns& field) {
    return field.first <= column && column <= field.last;
  };
  int titles = 0;
  for (std::size_t i = 0; i < kFieldColumns.size(); ++i) {
    const LineColumns& field = kFieldColumns[i];
    if (field.line == 0) {
      ++titles;
      continue;
    }
    if (field.first < 3 || field.first > field.last || field.last >= kCheckDigitColumn) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const LineColumns& other = kFieldColumns[j];
      if (other.line == field.line && other.first <= field.last && field.first <= other.last) return false;
    }
    for (std::size_t blank : field.line == 1 ? std::span<const std::size_t>(kLine1Blanks)
                                             : std::span<const std::size_t>(kLine2Blanks)) {
      if (inside(blank, field)) return false;
    }
  }
  return titles == 1;
}
static_assert(ColumnsAreConsistent());

}  // namespace orbwrite
