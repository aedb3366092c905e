// DecimalText, FormatPattern, FormatUsing and ExpField on arbitrary doubles (and the
// integer forms on arbitrary integers): no crash, and the texts keep their shapes.
// MakeLines on a record made from the same bytes: two lines of 69 characters with the
// format's fixed columns, or the fatal "Overflow"; and, with the values the format
// writes no sign for made non-negative, every field of both lines in its shape
// (testing/line_shape.h), a negative eccentricity written only where it rounds to 0,
// and a negative mean motion as "-" before its magnitude's field.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "conversions/decimal_text.h"
#include "base/fatal_error.h"
#include "conversions/format_pattern.h"
#include "conversions/format_using.h"
#include "base/plain_text.h"
#include "elements/element_set.h"
#include "elements/exp_field.h"
#include "elements/make_lines.h"
#include "testing/line_shape.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool AllOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// Exactly `decimals` digits follow the point, then the pattern's literal tail.
void RequireDecimals(const std::string& text, std::size_t decimals, std::string_view tail) {
  const std::size_t point = text.find('.');
  Require(point != std::string::npos);
  Require(text.size() == point + 1 + decimals + tail.size());
  Require(AllOf(std::string_view(text).substr(point + 1, decimals), "0123456789"));
  Require(std::string_view(text).substr(text.size() - tail.size()) == tail);
  Require(AllOf(std::string_view(text).substr(0, point), "-0123456789"));
}

void CheckDecimalText(double value) {
  const std::string text = orbwrite::DecimalText(value);
  Require(text.size() >= 2 && text.size() <= 22);
  Require(text[0] == ' ' || text[0] == '-');
  Require((text[0] == '-') == (value < 0 && orbwrite::TrimLeft(text) != "0"));
  Require(AllOf(std::string_view(text).substr(1), "0123456789.D+-"));
}

void CheckLinePatterns(double value) {
  RequireDecimals(orbwrite::FormatPattern(value, "00000.00000000 "), 8, " ");
  RequireDecimals(orbwrite::FormatPattern(std::fabs(value), ".00000000  "), 8, "  ");
  const std::string angle = orbwrite::FormatPattern(value, "##0.0000 ");
  RequireDecimals(angle, 4, " ");
  if (std::fabs(value) < 99.99) Require(angle.size() >= 7 && angle.size() <= 9);
}

void CheckIntegerPatterns(std::int32_t number, std::int16_t small) {
  const std::string line1 = orbwrite::FormatPattern(number, "1 00000U ");
  const std::string line2 = orbwrite::FormatPattern(number, "2 00000 ");
  const std::string_view prefix1 = number < 0 ? "-1 " : "1 ";
  const std::string_view prefix2 = number < 0 ? "-2 " : "2 ";
  Require(line1.starts_with(prefix1) && line1.ends_with("U "));
  Require(line2.starts_with(prefix2) && line2.ends_with(" "));
  Require(line1.size() >= prefix1.size() + 7 && line2.size() == line1.size() - 1);
  const std::string setNumber = orbwrite::FormatPattern(small, "####");
  Require(small == 0 ? setNumber.empty() : orbwrite::BareDecimalText(small) == setNumber);
}

void CheckDisplayFields(double value) {
  struct Pattern {
    const char* text;
    std::size_t width;
  };
  for (const Pattern& pattern : {Pattern{"#####.########", 14}, Pattern{"###.####", 8}, Pattern{".#######", 8},
                                 Pattern{"##.########", 11}, Pattern{".########", 9}}) {
    const std::string field = orbwrite::FormatUsing(value, pattern.text);
    if (field.empty() || field[0] != '%') {
      Require(field.size() == pattern.width);
    } else {
      Require(field.size() > pattern.width);
    }
    Require(AllOf(field, "%- 0123456789.D+"));
  }
}

bool IsFatalOverflow(const orbwrite::FatalError& error) { return std::string_view(error.message) == "Overflow"; }

// Five digits and one of the exponents, seven characters, or eight behind a "-" for a
// negative value; it reads back within half a unit of its last digit. From 1E9 (or
// what rounds up to it) there is no field and the run ends with "Overflow".
void CheckExpField(double value) {
  double scratch = value;
  std::string field;
  try {
    field = orbwrite::ExpField(scratch);
  } catch (const orbwrite::FatalError& error) {
    Require(IsFatalOverflow(error) && std::fabs(value) >= 9.9999e8);
    return;
  }
  const double magnitude = std::fabs(value);
  Require(magnitude < 1e9);
  const bool negative = value <= -1e-9;
  Require(field.size() == (negative ? 8u : 7u) && (!negative || field[0] == '-'));
  const std::string_view body = std::string_view(field).substr(negative ? 1 : 0);
  Require(AllOf(body.substr(0, 5), "0123456789"));
  const std::string_view exponent = body.substr(5);
  constexpr std::string_view kExponents[] = {"-7", "-5", "-3", "-1", "+1", "+3", "+5", "+7", "+9"};
  if (exponent == "-0") {
    Require(body == "00000-0" && magnitude < 1e-9);
  } else {
    Require(std::find(std::begin(kExponents), std::end(kExponents), exponent) != std::end(kExponents));
  }
  const int mantissa = std::atoi(std::string(body.substr(0, 5)).c_str());
  const double unit = std::pow(10.0, std::atoi(std::string(exponent).c_str()) - 5);
  Require(std::fabs(mantissa * unit - magnitude) <= 0.5 * unit * (1 + 1e-9) + magnitude * 1e-12);
}

// Reads the record's values from the fuzzer's bytes, zero once they run out. A number
// is a 32-bit integer divided by a power of ten, so that the values land near the
// bounds of the fields as often as far beyond them.
class RecordReader {
 public:
  RecordReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename Integer>
  Integer Next() {
    Integer value{};
    const std::size_t count = std::min(sizeof value, size_ - used_);
    std::memcpy(&value, data_ + used_, count);
    used_ += count;
    return value;
  }
  double Scaled() {
    const auto digits = Next<std::int32_t>();
    return digits / std::pow(10.0, Next<std::uint8_t>() % 16);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// The record with the epoch, the angles and the two counts made non-negative (and the
// catalogue number brought into the range the columns hold): a negative one is written
// with a sign the format lacks, so these are kept out rather than accepted in that
// shape. The drag terms, the eccentricity and the mean motion keep their signs: each
// gives a field of the format's shape or an "Overflow".
orbwrite::ElementSet WithSignsOnlyWhereTheFormatHasThem(orbwrite::ElementSet elements) {
  elements.noradNumber = static_cast<std::int32_t>(std::abs(static_cast<std::int64_t>(elements.noradNumber)) % 340'000);
  elements.epochTime = std::fabs(elements.epochTime);
  elements.elementSetNumber = static_cast<std::int16_t>(std::abs(elements.elementSetNumber % 10'000));
  for (double* value : {&elements.inclination, &elements.raAscendNode, &elements.argOfPerigee,
                        &elements.meanAnomaly}) {
    *value = std::fabs(*value);
  }
  elements.epochRev = static_cast<std::int32_t>(std::abs(static_cast<std::int64_t>(elements.epochRev)));
  return elements;
}

// MakeLines; false when it ended the run, which only "Overflow" may do.
bool MakeLinesUnlessOverflow(const orbwrite::ElementSet& elements, std::string& titleLine, std::string& line1,
                             std::string& line2) {
  try {
    orbwrite::MakeLines(elements, titleLine, line1, line2);
    return true;
  } catch (const orbwrite::FatalError& error) {
    Require(IsFatalOverflow(error));
    return false;
  }
}

// Every field of lines 1 and 2 has the format's shape, or the run ends with "Overflow".
// A negative eccentricity has no field: it is written only when it rounds to 0. A
// negative mean motion is "-" in column 53 before the columns its magnitude gets.
void CheckFieldShapes(const orbwrite::ElementSet& elements) {
  std::string titleLine, line1, line2;
  if (!MakeLinesUnlessOverflow(elements, titleLine, line1, line2)) return;
  Require(orbwrite::testing::MisshapenField(line1, line2).empty());
  Require(elements.eccentricity >= 0 || line2.substr(26, 7) == "0000000");
  Require((line2[52] == '-') == (elements.meanMotion < 0));
  if (elements.meanMotion < 0) {
    orbwrite::ElementSet magnitude = elements;
    magnitude.meanMotion = -elements.meanMotion;
    std::string magnitudeLine2;
    Require(MakeLinesUnlessOverflow(magnitude, titleLine, line1, magnitudeLine2));
    Require(magnitudeLine2[52] == ' ' && magnitudeLine2.substr(53, 10) == line2.substr(53, 10));
  }
}

void CheckMakeLines(const std::uint8_t* data, std::size_t size) {
  RecordReader reader(data, size);
  orbwrite::ElementSet elements{};
  std::memcpy(elements.satelliteName.data(), "TESTSAT 1      ", 15);
  std::memcpy(elements.iauDesignation.data(), "98067A  ", 8);
  elements.noradNumber = reader.Next<std::int32_t>();
  elements.epochTime = reader.Scaled();
  elements.ndot2 = reader.Scaled();
  elements.nddot6 = static_cast<float>(reader.Scaled());
  elements.bstar = static_cast<float>(reader.Scaled());
  elements.elementSetNumber = reader.Next<std::int16_t>();
  elements.inclination = reader.Scaled();
  elements.raAscendNode = reader.Scaled();
  elements.eccentricity = reader.Scaled();
  elements.argOfPerigee = reader.Scaled();
  elements.meanAnomaly = reader.Scaled();
  elements.meanMotion = reader.Scaled();
  elements.epochRev = reader.Next<std::int32_t>();

  CheckFieldShapes(WithSignsOnlyWhereTheFormatHasThem(elements));

  std::string titleLine, line1, line2;
  if (!MakeLinesUnlessOverflow(elements, titleLine, line1, line2)) return;
  Require(titleLine == "TESTSAT 1");
  Require(line1.size() == 69 && line2.size() == 69);
  Require(line1.starts_with("1 ") && line2.starts_with("2 "));
  Require(line1.substr(2, 5) == line2.substr(2, 5));
  // The blanks, points and literals that every parser checks, by column (from 1), and
  // the three sign columns of line 1.
  constexpr std::pair<std::size_t, char> kLine1Columns[] = {
      {8, 'U'}, {9, ' '}, {18, ' '}, {24, '.'}, {33, ' '}, {35, '.'},
      {44, ' '}, {53, ' '}, {62, ' '}, {63, '0'}, {64, ' '}};
  constexpr std::pair<std::size_t, char> kLine2Columns[] = {
      {8, ' '}, {12, '.'}, {17, ' '}, {21, '.'}, {26, ' '}, {34, ' '},
      {38, '.'}, {43, ' '}, {47, '.'}, {52, ' '}, {55, '.'}};
  for (const auto& [column, c] : kLine1Columns) Require(line1[column - 1] == c);
  for (const auto& [column, c] : kLine2Columns) Require(line2[column - 1] == c);
  for (const std::size_t signColumn : {34u, 45u, 54u}) {
    Require(line1[signColumn - 1] == ' ' || line1[signColumn - 1] == '-');
  }
  Require(AllOf(line1.substr(68), "0123456789") && AllOf(line2.substr(68), "0123456789"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckMakeLines(data, size);
  if (size < sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;   // the program's arithmetic never makes one

  CheckDecimalText(value);
  CheckLinePatterns(value);
  CheckDisplayFields(value);
  CheckExpField(value);

  std::int32_t number;
  std::int16_t small;
  std::memcpy(&number, data, sizeof number);
  std::memcpy(&small, data + sizeof number, sizeof small);
  CheckIntegerPatterns(number, small);
  return 0;
}
