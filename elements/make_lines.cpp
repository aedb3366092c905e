#include "elements/make_lines.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "conversions/decimal_text.h"
#include "conversions/extended.h"
#include "base/fatal_error.h"
#include "conversions/format_pattern.h"
#include "base/plain_text.h"
#include "elements/alpha5.h"
#include "elements/exp_field.h"
#include "elements/line_checksum.h"

namespace orbwrite {

namespace {

constexpr std::size_t kLineLength = 69;   // the check digit included

constexpr std::int32_t kFirstAlpha5Number = 100'000;
constexpr std::int32_t kLastAlpha5Number = 339'999;
constexpr std::int32_t kRevolutionsRollOverAt = 100'000;

// Appends `text` as a field of `width` columns, padded on the left with `pad`. A text
// wider than its columns would shift the rest of the line, which no reader of the
// format can take: the run ends with "Overflow" instead.
void AppendField(std::string& line, std::string_view text, std::size_t width, char pad) {
  if (text.size() > width) RaiseFatalError("Overflow");
  line.append(width - text.size(), pad);
  line += text;
}

// Columns 3-7 of both lines: five digits up to 99999, then the Alpha-5 form up to
// 339999 (the letter for the ten-thousands and the last four digits: 148493 -> E8493).
// Other numbers have no form in these columns.
std::string CatalogueNumberField(std::int32_t noradNumber) {
  if (noradNumber < 0 || noradNumber > kLastAlpha5Number) RaiseFatalError("Overflow");
  if (noradNumber < kFirstAlpha5Number) return FormatPattern(noradNumber, "00000");
  std::string field(1, Alpha5Letter(noradNumber / 10'000));
  field += FormatPattern(noradNumber % 10'000, "0000");
  return field;
}

void AppendAngle(std::string& line, double degrees) {
  AppendField(line, FormatPattern(degrees, "##0.0000 "), 9, ' ');
}

// A sign column and the seven-character field: columns 45-52 and 54-61 of line 1.
void AppendDragTerm(std::string& line, float term) {
  double scratch = term;   // ExpField scales its argument in place
  AppendField(line, ExpField(scratch), 8, ' ');
}

// Seven digits of eccentricity × 1E7. The product is taken in extended precision and
// rounded to a double, then to the nearest whole number, halves up (add 0.5 and round
// down, in extended), so that more than seven decimals still give seven digits. The
// columns hold 0 to 9999999: an eccentricity that rounds to 1 or more does not fit (nor
// does its exponent form, 1E300 -> "1D+307"), and a negative one has no form there.
void AppendEccentricity(std::string& line, double eccentricity) {
  const double product = static_cast<double>(Extended(eccentricity) * Extended(1E7));
  if (std::isinf(product)) RaiseFatalError("Overflow");
  const double digits = static_cast<double>(Floor(Extended(product) + Extended(0.5)));
  if (digits >= 1E7 || digits < 0) RaiseFatalError("Overflow");
  AppendField(line, BareDecimalText(digits), 7, '0');
}

// Whole revolutions (rounded down), a point and eight fraction digits. The fraction is
// taken toward zero; it is scaled by 1E8 and rounded halves up (add 0.5 and round down)
// in extended precision. A fraction that rounds up to a whole revolution carries into
// the whole part, so the eight digits stay eight. A negative mean motion is "-" and
// the field of its magnitude in the same columns, so it is held to below 10 there:
// -0.0006703 -> "-0.00067030", -5.5 -> "-5.50000000".
void AppendMeanMotion(std::string& line, double meanMotion) {
  const double magnitude = std::fabs(meanMotion);
  double wholePart = std::floor(magnitude);
  const Extended fraction = Extended(magnitude) - Extended(wholePart);
  auto fractionDigits = static_cast<std::int32_t>(
      static_cast<double>(Floor(fraction * Extended(1E8) + Extended(0.5))));
  if (fractionDigits == 100'000'000) {
    wholePart += 1;
    fractionDigits = 0;
  }

  std::string whole = DecimalText(wholePart);
  whole += '.';
  // Below 100 the sign position keeps the whole part at three characters.
  if (meanMotion < 0) {
    whole.front() = '-';
  } else if (whole.size() > 3) {
    whole = TrimLeft(whole);
  }
  AppendField(line, whole, 3, ' ');
  AppendField(line, BareDecimalText(fractionDigits), 8, '0');
}

// Columns 64-68 of line 2. The count rolls over at 100000, as the catalogue's does.
void AppendRevolutionNumber(std::string& line, std::int32_t epochRev) {
  const std::int32_t written =
      epochRev >= kRevolutionsRollOverAt ? epochRev % kRevolutionsRollOverAt : epochRev;
  AppendField(line, BareDecimalText(written), 5, ' ');
}

// Every field has its own width check; this one holds the line's layout to its length.
void AppendCheckDigit(std::string& line) {
  if (line.size() != kLineLength - 1) RaiseFatalError("Overflow");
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
  line1 += "1 ";
  line1 += catalogueNumber;
  line1 += "U ";
  line1 += FieldText(elements.iauDesignation);
  line1 += ' ';
  field = &elements.epochTime;
  AppendField(line1, FormatPattern(elements.epochTime, "00000.00000000 "), 15, ' ');
  field = &elements.ndot2;
  line1 += elements.ndot2 < 0 ? '-' : ' ';
  AppendField(line1, FormatPattern(std::fabs(elements.ndot2), ".00000000 "), 10, ' ');
  field = &elements.nddot6;
  AppendDragTerm(line1, elements.nddot6);
  line1 += ' ';
  field = &elements.bstar;
  AppendDragTerm(line1, elements.bstar);
  line1 += " 0 ";
  // An element set number of 0 is written "0", not left blank: parsers refuse blanks.
  field = &elements.elementSetNumber;
  const std::string setNumber = FormatPattern(elements.elementSetNumber, "####");
  AppendField(line1, setNumber.empty() ? std::string_view("0") : setNumber, 4, ' ');
  field = nullptr;
  AppendCheckDigit(line1);

  line2.clear();
  line2.reserve(kLineLength);
  line2 += "2 ";
  line2 += catalogueNumber;
  line2 += ' ';
  field = &elements.inclination;
  AppendAngle(line2, elements.inclination);
  field = &elements.raAscendNode;
  AppendAngle(line2, elements.raAscendNode);
  field = &elements.eccentricity;
  AppendEccentricity(line2, elements.eccentricity);
  line2 += ' ';
  field = &elements.argOfPerigee;
  AppendAngle(line2, elements.argOfPerigee);
  field = &elements.meanAnomaly;
  AppendAngle(line2, elements.meanAnomaly);
  field = &elements.meanMotion;
  AppendMeanMotion(line2, elements.meanMotion);
  field = &elements.epochRev;
  AppendRevolutionNumber(line2, elements.epochRev);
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
