#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/element_fields.h"
#include "elements/element_set.h"
#include "elements/kept_lines.h"

namespace orbwrite {

// The answers of --heights (kHeightFields): the orbit's perigee and apogee heights in
// km, typed in place of the eccentricity and the mean motion, and the set's columns
// that SGP4 reads as that orbit (orbit_heights.h).

// A text for each field, in prompt order (EnteredAnswers, StartingSet::answers).
using FieldTexts = std::array<std::string, kElementFieldCount>;

// The row of the other height in `fields` when row `index` is a height; nothing for
// any other row.
std::optional<std::size_t> OtherHeightIndex(const FieldTable& fields, std::size_t index);

// Why a height's answer (ParseNumber's value) gives no orbit, alone and against the
// other height's answer when that has been given (null: not yet), at the inclination
// in degrees; null when it gives one. The texts are the program's own, lasting the run
// (FatalError).
//   perigee "-1" -> "below the Earth's surface"
//   apogee "400", perigee "500" -> "below the perigee height"
//   perigee "600", apogee "500" -> "above the apogee height"
//   apogee "1E12", perigee "0" -> "gives no orbit" (an eccentricity of 1 to 7 digits)
//   perigee "4E10", no apogee yet -> "gives no orbit" (no apogee above it gives one)
const char* HeightRefusal(const ElementField& field, std::string_view answer, const std::string* otherAnswer,
                          double inclinationDegrees);

// A starting set's answers (--from, a paste), in prompt order, in --heights' terms: the
// heights its eccentricity, mean motion and inclination stand for (HeightsOfShape), in
// km to 3 decimals, in place of its eccentricity and mean motion:
//   ".0000000", "15.20928...", "97.3000" -> "500.000", "500.000"
// A set that stands for no orbit (a mean motion of 0 or below) gives empty answers
// that `unusable` refuses until they change.
void PutHeightAnswers(FieldTexts& answers, FieldTexts& unusable);

// Sets the record's eccentricity and mean motion from the final height answers and the
// record's inclination (ShapeOfHeights), and returns `kept` (the answers kept, in
// prompt order) with the kept of
// the two heights' rows standing for the set's eccentricity and mean-motion columns:
// with a starting set (`startLines`, its lines) those are kept only when both heights
// and the inclination are, and the record then holds the values of those columns.
// The heights are ones the entry took (no HeightRefusal).
std::array<bool, kElementFieldCount> PutShapeOfHeights(const FieldTexts& answers,
                                                       const std::array<bool, kElementFieldCount>& kept,
                                                       const SetLineTexts* startLines, ElementSet& elements);

// The heights that the written lines stand for, worked back from line 2's
// eccentricity, mean motion and inclination columns as they are written:
//   "Heights: perigee 500.000 km, apogee 520.000 km (SGP4, above 6378.135 km)"
//   "Heights: none (the eccentricity and mean motion give no orbit)"
std::string HeightsLine(const SetLineTexts& lines);

}  // namespace orbwrite
