#include "dialogue/height_answers.h"

#include <cmath>

#include "base/fatal_error.h"
#include "conversions/format_pattern.h"
#include "conversions/parse_number.h"
#include "elements/field_in_set.h"
#include "elements/line_columns.h"
#include "elements/make_lines.h"
#include "elements/orbit_heights.h"

namespace orbwrite {

namespace {

constexpr char kBelowSurface[] = "below the Earth's surface";
constexpr char kBelowPerigee[] = "below the perigee height";
constexpr char kAboveApogee[] = "above the apogee height";
constexpr char kNoOrbit[] = "gives no orbit";
const std::string kSetWithoutHeights = "the set's eccentricity and mean motion give no orbit";

std::size_t RowOfKind(const FieldTable& fields, FieldKind kind) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind == kind) return i;
  }
  return fields.size();
}

// A height as its answer or its line writes it: km to 3 decimals (metres).
std::string HeightText(double km) { return FormatPattern(km, "0.000"); }

// The value of a field's columns in line 2 as they are written.
double ValueInLine2(const std::string& line2, const LineColumns& columns) {
  return ParseNumber(AnswerFromColumns(std::string_view(line2).substr(columns.first - 1, columns.width()), columns.kind));
}

// Whether line 2, written for the shape, stands for an orbit: an eccentricity that its
// seven digits round to 1 has no place there (the line builder's Overflow), and a mean
// motion that its eight decimals round to 0 is none (heights of 1.5E10 km or so, far
// beyond the Moon). Only the shape's columns are written; the rest are zeros.
bool ColumnsHoldAnOrbit(const OrbitShape& shape) {
  ElementSet probe{};
  probe.eccentricity = shape.eccentricity;
  probe.meanMotion = shape.meanMotion;
  SetLineTexts lines;
  try {
    MakeLines(probe, lines.title, lines.line1, lines.line2);
  } catch (const FieldOverflow&) {
    return false;
  }
  return ValueInLine2(lines.line2, kMeanMotionColumns) > 0;
}

}  // namespace

std::optional<std::size_t> OtherHeightIndex(const FieldTable& fields, std::size_t index) {
  if (index >= fields.size() || !IsHeight(fields[index].kind)) return std::nullopt;
  const FieldKind other =
      fields[index].kind == FieldKind::kPerigeeHeight ? FieldKind::kApogeeHeight : FieldKind::kPerigeeHeight;
  const std::size_t row = RowOfKind(fields, other);
  if (row == fields.size()) return std::nullopt;
  return row;
}

const char* HeightRefusal(const ElementField& field, std::string_view answer, const std::string* otherAnswer,
                          double inclinationDegrees) {
  const bool perigee = field.kind == FieldKind::kPerigeeHeight;
  const double height = ParseNumber(answer);
  if (perigee && height < 0) return kBelowSurface;
  if (otherAnswer == nullptr && !perigee) return nullptr;
  // A perigee before its apogee is judged as a circle: any apogee above it gives a
  // slower orbit still, so a perigee whose circle is no orbit would leave no apogee
  // to take, and is refused here, where it can still change.
  const double other = otherAnswer != nullptr ? ParseNumber(*otherAnswer) : height;
  const OrbitHeights heights = perigee ? OrbitHeights{height, other} : OrbitHeights{other, height};
  switch (FaultOfHeights(heights)) {
    case HeightsFault::kNone: break;
    case HeightsFault::kPerigeeBelowSurface: return perigee ? kBelowSurface : kNoOrbit;
    case HeightsFault::kPerigeeAboveApogee: return perigee ? kAboveApogee : kBelowPerigee;
    case HeightsFault::kNoOrbit: return kNoOrbit;
  }
  // Heights each a double whose mean is none (beyond 1E308 km) give no orbit either,
  // nor do those whose set's columns hold none.
  if (!std::isfinite(heights.perigeeKm + heights.apogeeKm)) return kNoOrbit;
  if (!ColumnsHoldAnOrbit(ShapeOfHeights(heights, inclinationDegrees))) return kNoOrbit;
  return nullptr;
}

void PutHeightAnswers(FieldTexts& answers, FieldTexts& unusable) {
  const std::size_t perigee = FieldIndexAt(kEccentricityColumns), apogee = FieldIndexAt(kMeanMotionColumns);
  std::optional<OrbitHeights> heights;
  try {
    heights = HeightsOfShape({ParseNumber(answers[perigee]), ParseNumber(answers[apogee])},
                             ParseNumber(answers[FieldIndexAt(kInclinationColumns)]));
  } catch (const FatalError&) {
    // A record's value that no number reads stands for no orbit either.
  }
  for (const std::size_t row : {perigee, apogee}) {
    answers[row] = heights ? HeightText(row == perigee ? heights->perigeeKm : heights->apogeeKm) : std::string();
    unusable[row] = heights ? std::string() : kSetWithoutHeights;
  }
}

std::array<bool, kElementFieldCount> PutShapeOfHeights(const FieldTexts& answers,
                                                       const std::array<bool, kElementFieldCount>& kept,
                                                       const SetLineTexts* startLines, ElementSet& elements) {
  const std::size_t perigee = FieldIndexAt(kEccentricityColumns), apogee = FieldIndexAt(kMeanMotionColumns);
  const bool columnsKept = startLines != nullptr && kept[perigee] && kept[apogee] &&
                           kept[FieldIndexAt(kInclinationColumns)];
  std::array<bool, kElementFieldCount> columnsOfSet = kept;
  columnsOfSet[perigee] = columnsOfSet[apogee] = columnsKept;
  if (columnsKept) {
    elements.eccentricity = ValueInLine2(startLines->line2, kEccentricityColumns);
    elements.meanMotion = ValueInLine2(startLines->line2, kMeanMotionColumns);
  } else {
    const OrbitShape shape = ShapeOfHeights(
        {ParseNumber(answers[perigee]), ParseNumber(answers[apogee])}, elements.inclination);
    elements.eccentricity = shape.eccentricity;
    elements.meanMotion = shape.meanMotion;
  }
  return columnsOfSet;
}

std::string HeightsLine(const SetLineTexts& lines) {
  const std::optional<OrbitHeights> heights =
      HeightsOfShape({ValueInLine2(lines.line2, kEccentricityColumns), ValueInLine2(lines.line2, kMeanMotionColumns)},
                     ValueInLine2(lines.line2, kInclinationColumns));
  if (!heights) return "Heights: none (the eccentricity and mean motion give no orbit)";
  return "Heights: perigee " + HeightText(heights->perigeeKm) + " km, apogee " + HeightText(heights->apogeeKm) +
         " km (SGP4, above " + HeightText(kEarthRadiusKm) + " km)";
}

}  // namespace orbwrite
