#include "elements/make_lines.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "conversions/decimal_text.h"
#include "conversions/extended.h"
#include "conversions/fatal_error.h"
#include "conversions/format_pattern.h"
#include "elements/exp_field.h"
#include "elements/line_checksum.h"

namespace orbwrite {

namespace {

constexpr std::size_t kLineCapacity = 80;   // 69 characters, with room for wide fields

// Appends `text`, first padding it on the left with `pad` to `width`; a longer text is
// appended whole.
void AppendPadded(std::string& line, std::string_view text, std::size_t width, char pad) {
  if (text.size() < width) line.append(width - text.size(), pad);
  line += text;
}

void AppendAngle(std::string& line, double degrees) {
  AppendPadded(line, FormatPattern(degrees, "##0.0000 "), 9, ' ');
}

void AppendDragTerm(std::string& line, float term) {
  double scratch = term;   // ExpField scales its argument in place
  line += ExpField(scratch);
}

// Seven digits of eccentricity × 1E7. The product is taken in extended precision and
// rounded to a double, then to the nearest whole number, halves up (add 0.5 and round
// down, in extended), so that more than seven decimals still give seven digits.
void AppendEccentricity(std::string& line, double eccentricity) {
  const double product = static_cast<double>(Extended(eccentricity) * Extended(1E7));
  if (std::isinf(product)) RaiseFatalError("Overflow");
  const double digits = static_cast<double>(Floor(Extended(product) + Extended(0.5)));
  AppendPadded(line, TrimLeft(DecimalText(digits)), 7, '0');
}

// Whole revolutions (rounded down), a point and eight fraction digits. The fraction is
// taken toward zero; it is scaled by 1E8 and rounded halves up (add 0.5 and round down)
// in extended precision. A fraction that rounds up to a whole revolution carries into
// the whole part, so the eight digits stay eight.
void AppendMeanMotion(std::string& line, double meanMotion) {
  double wholePart = std::floor(meanMotion);
  const Extended fraction = Extended(meanMotion) - Extended(std::trunc(meanMotion));
  auto fractionDigits = static_cast<std::int32_t>(
      static_cast<double>(Floor(fraction * Extended(1E8) + Extended(0.5))));
  if (fractionDigits == 100'000'000) {
    wholePart += 1;
    fractionDigits = 0;
  }

  std::string whole = DecimalText(wholePart);
  whole += '.';
  // Below 100 the sign position's blank keeps the whole part at three characters.
  if (whole.size() > 3) whole = TrimLeft(whole);
  line += whole;
  AppendPadded(line, TrimLeft(DecimalText(fractionDigits)), 8, '0');
}

}  // namespace

void MakeLines(const ElementSet& elements, std::string& titleLine, std::string& line1,
               std::string& line2) {
  titleLine = TrimRight(FieldText(elements.satelliteName));

  line1.clear();
  line1.reserve(kLineCapacity);
  line1 += FormatPattern(elements.noradNumber, "1 00000U ");
  line1 += FieldText(elements.iauDesignation);
  line1 += ' ';
  line1 += FormatPattern(elements.epochTime, "00000.00000000 ");
  line1 += elements.ndot2 < 0 ? '-' : ' ';
  line1 += FormatPattern(std::fabs(elements.ndot2), ".00000000  ");
  AppendDragTerm(line1, elements.nddot6);
  line1 += "  ";
  AppendDragTerm(line1, elements.bstar);
  line1 += " 0 ";
  // An element set number of 0 is written "0", not left blank: parsers refuse blanks.
  const std::string setNumber = FormatPattern(elements.elementSetNumber, "####");
  AppendPadded(line1, setNumber.empty() ? std::string_view("0") : setNumber, 4, ' ');
  AppendChecksum(line1);

  line2.clear();
  line2.reserve(kLineCapacity);
  line2 += FormatPattern(elements.noradNumber, "2 00000 ");
  AppendAngle(line2, elements.inclination);
  AppendAngle(line2, elements.raAscendNode);
  AppendEccentricity(line2, elements.eccentricity);
  line2 += ' ';
  AppendAngle(line2, elements.argOfPerigee);
  AppendAngle(line2, elements.meanAnomaly);
  AppendMeanMotion(line2, elements.meanMotion);
  // The revolution number fills columns 64-68, right-aligned; one too wide for them
  // keeps a blank before it rather than run into the fraction digits.
  const std::string revolution = TrimLeft(DecimalText(elements.epochRev));
  if (revolution.size() > 5) line2 += ' ';
  AppendPadded(line2, revolution, 5, ' ');
  AppendChecksum(line2);
}

}  // namespace orbwrite
