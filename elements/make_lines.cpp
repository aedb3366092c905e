#include "elements/make_lines.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "conversions/decimal_text.h"
#include "conversions/extended.h"
#include "base/fatal_error.h"
#include "conversions/format_pattern.h"
#include "base/plain_text.h"
#include "elements/alpha5.h"
#include "elements/exp_field.h"
#include "elements/line_checksum.h"
#include "elements/line_columns.h"

namespace orbwrite {

namespace {

constexpr std::int32_t TenToThe(std::size_t power) {
  std::int32_t value = 1;
  for (std::size_t i = 0; i < power; ++i) value *= 10;
  return value;
}

// The digits of the eccentricity, of the mean motion's fraction and of the revolution
// number fill their columns.
constexpr std::int32_t kEccentricityScale = TenToThe(kEccentricityColumns.width());
constexpr std::size_t kMeanMotionWholeWidth = kMeanMotionPointColumn - kMeanMotionColumns.first + 1;
constexpr std::size_t kMeanMotionFractionWidth = kMeanMotionColumns.last - kMeanMotionPointColumn;
constexpr std::int32_t kMeanMotionFractionScale = TenToThe(kMeanMotionFractionWidth);
constexpr std::int32_t kRevolutionsRollOverAt = TenToThe(kRevolutionColumns.width());
// The designation is written as the record holds it, every byte.
static_assert(std::tuple_size_v<decltype(ElementSet::iauDesignation)> == kDesignationColumns.width());

// Blanks up to the column before `column`: the line is written field by field, and
// every column between two fields is a blank column of the table.
void BlanksUpTo(std::string& line, std::size_t column) {
  if (line.size() + 1 < column) line.append(column - 1 - line.size(), ' ');
}

// Appends `text` as a field of `width` columns, padded on the left with `pad`. A text
// wider than its columns would shift the rest of the line, which no reader of the
// format can take: the run ends with "Overflow" instead.
void AppendField(std::string& line, std::string_view text, std::size_t width, char pad) {
  if (text.size() > width) RaiseFatalError("Overflow");
  line.append(width - text.size(), pad);
  line += text;
}

// `text` in `columns`, after the blanks before them.
void PutField(std::string& line, const LineColumns& columns, std::string_view text, char pad) {
  BlanksUpTo(line, columns.first);
  AppendField(line, text, columns.width(), pad);
}

void PutFixed(std::string& line, const FixedColumn& fixed) {
  BlanksUpTo(line, fixed.column);
  line += fixed.character;
}

// Columns 3-7 of both lines; a number without a form there is an overflow.
std::string CatalogueNumberField(std::int32_t noradNumber) {
  std::optional<std::string> field = WriteCatalogueNumber(noradNumber);
  if (!field) RaiseFatalError("Overflow");
  return *std::move(field);
}

void PutAngle(std::string& line, const LineColumns& columns, double degrees) {
  PutField(line, columns, FormatPattern(degrees, "##0.0000"), ' ');
}

// A sign column and the seven-character field: columns 45-52 and 54-61 of line 1.
void PutDragTerm(std::string& line, const LineColumns& columns, float term) {
  double scratch = term;   // ExpField scales its argument in place
  PutField(line, columns, ExpField(scratch), ' ');
}

// Seven digits of eccentricity × 1E7. The product is taken in extended precision and
// rounded to a double, then to the nearest whole number, halves up (add 0.5 and round
// down, in extended), so that more than seven decimals still give seven digits. The
// columns hold 0 to 9999999: an eccentricity that rounds to 1 or more does not fit (nor
// does its exponent form, 1E300 -> "1D+307"), and a negative one has no form there.
void PutEccentricity(std::string& line, double eccentricity) {
  const double scale = kEccentricityScale;
  const double product = static_cast<double>(Extended(eccentricity) * Extended(scale));
  if (std::isinf(product)) RaiseFatalError("Overflow");
  const double digits = static_cast<double>(Floor(Extended(product) + Extended(0.5)));
  if (digits >= scale || digits < 0) RaiseFatalError("Overflow");
  PutField(line, kEccentricityColumns, BareDecimalText(digits), '0');
}

// Whole revolutions (rounded down), a point and eight fraction digits. The fraction is
// taken toward zero; it is scaled by 1E8 and rounded halves up (add 0.5 and round down)
// in extended precision. A fraction that rounds up to a whole revolution carries into
// the whole part, so the eight digits stay eight. A negative mean motion is "-" and
// the field of its magnitude in the same columns, so it is held to below 10 there:
// -0.0006703 -> "-0.00067030", -5.5 -> "-5.50000000".
void PutMeanMotion(std::string& line, double meanMotion) {
  const double magnitude = std::fabs(meanMotion);
  double wholePart = std::floor(magnitude);
  const Extended fraction = Extended(magnitude) - Extended(wholePart);
  const double scale = kMeanMotionFractionScale;
  auto fractionDigits = static_cast<std::int32_t>(
      static_cast<double>(Floor(fraction * Extended(scale) + Extended(0.5))));
  if (fractionDigits == kMeanMotionFractionScale) {
    wholePart += 1;
    fractionDigits = 0;
  }

  std::string whole = DecimalText(wholePart);
  whole += '.';
  // Below 100 the sign position keeps the whole part at three characters.
  if (meanMotion < 0) {
    whole.front() = '-';
  } else if (whole.size() > kMeanMotionWholeWidth) {
    whole = TrimLeft(whole);
  }
  BlanksUpTo(line, kMeanMotionColumns.first);
  AppendField(line, whole, kMeanMotionWholeWidth, ' ');
  AppendField(line, BareDecimalText(fractionDigits), kMeanMotionFractionWidth, '0');
}

// Columns 64-68 of line 2. The count rolls over at 100000, as the catalogue's does.
void PutRevolutionNumber(std::string& line, std::int32_t epochRev) {
  const std::int32_t written =
      epochRev >= kRevolutionsRollOverAt ? epochRev % kRevolutionsRollOverAt : epochRev;
  PutField(line, kRevolutionColumns, BareDecimalText(written), ' ');
}

// Every field has its own width check; this one holds the line's layout to its length.
void AppendCheckDigit(std::string& line) {
  if (line.size() != kCheckDigitColumn - 1) RaiseFatalError("Overflow");
  AppendChecksum(line);
}

// The lines field by field; `field` follows the member of the record being written.
void BuildLines(const ElementSet& elements, std::string& titleLine, std::string& line1,
                std::string& line2, const void*& field) {
  titleLine = TrimRight(FieldText(elements.satelliteName));
  field = &elements.noradNumber;
  const std::string catalogueNumber = CatalogueNumberField(elements.noradNumber);

  line1.clear();
  line1.reserve(kLineLength);
  PutFixed(line1, kLine1NumberColumn);
  PutField(line1, kCatalogueNumberColumns, catalogueNumber, '0');
  PutFixed(line1, kClassificationColumn);
  PutField(line1, kDesignationColumns, FieldText(elements.iauDesignation), ' ');
  field = &elements.epochTime;
  PutField(line1, kEpochColumns, FormatPattern(elements.epochTime, "00000.00000000"), ' ');
  // NDOT2's first column is its sign, the magnitude fills the rest.
  field = &elements.ndot2;
  BlanksUpTo(line1, kNdot2Columns.first);
  line1 += elements.ndot2 < 0 ? '-' : ' ';
  AppendField(line1, FormatPattern(std::fabs(elements.ndot2), ".00000000"), kNdot2Columns.width() - 1,
              ' ');
  field = &elements.nddot6;
  PutDragTerm(line1, kNddot6Columns, elements.nddot6);
  field = &elements.bstar;
  PutDragTerm(line1, kBstarColumns, elements.bstar);
  PutFixed(line1, kEphemerisTypeColumn);
  // An element set number of 0 is written "0", not left blank: parsers refuse blanks.
  field = &elements.elementSetNumber;
  const std::string setNumber = FormatPattern(elements.elementSetNumber, "####");
  PutField(line1, kElementSetNumberColumns, setNumber.empty() ? std::string_view("0") : setNumber,
           ' ');
  field = nullptr;
  AppendCheckDigit(line1);

  line2.clear();
  line2.reserve(kLineLength);
  PutFixed(line2, kLine2NumberColumn);
  PutField(line2, kLine2CatalogueNumberColumns, catalogueNumber, '0');
  field = &elements.inclination;
  PutAngle(line2, kInclinationColumns, elements.inclination);
  field = &elements.raAscendNode;
  PutAngle(line2, kNodeColumns, elements.raAscendNode);
  field = &elements.eccentricity;
  PutEccentricity(line2, elements.eccentricity);
  field = &elements.argOfPerigee;
  PutAngle(line2, kPerigeeColumns, elements.argOfPerigee);
  field = &elements.meanAnomaly;
  PutAngle(line2, kAnomalyColumns, elements.meanAnomaly);
  field = &elements.meanMotion;
  PutMeanMotion(line2, elements.meanMotion);
  field = &elements.epochRev;
  PutRevolutionNumber(line2, elements.epochRev);
  field = nullptr;
  AppendCheckDigit(line2);
}

}  // namespace

void MakeLines(const ElementSet& elements, std::string& titleLine, std::string& line1,
               std::string& line2) {
  const void* field = nullptr;
  try {
    BuildLines(elements, titleLine, line1, line2, field);
  } catch (const FatalError& error) {
    throw FieldOverflow{{error.message}, field};
  }
}

}  // namespace orbwrite
