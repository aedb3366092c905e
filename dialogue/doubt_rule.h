#pragma once

#include <limits>
#include <string_view>

namespace orbwrite {

// The values an orbit or the two-line format allows for a field, as stored.
struct ValueRange {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool lowIncluded = true;
  bool highIncluded = true;
  std::string_view text{};   // the range in words, as a doubtful answer's line shows it

  constexpr bool Holds(double value) const {
    return (lowIncluded ? value >= low : value > low) &&
           (highIncluded ? value <= high : value < high);
  }
};

// A likely meaning that a field's doubtful answer names.
enum class DoubtHint {
  kNone,
  kEccentricityAsLine2,   // "0006703", as line 2 prints it, means .0006703
  kEpochTime,             // day of the year from 1 to below 367; "2008264.5" asks for 08264.5
  kDragTermAsDecimal,     // "-1.1606e-5" is -11606-4 in the NNNNN-N form
};

// When an answer to a number field is doubtful, beyond text it leaves unread.
struct DoubtRule {
  ValueRange range{};
  DoubtHint hint = DoubtHint::kNone;
};

}  // namespace orbwrite
