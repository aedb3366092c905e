// DecimalText, FormatPattern, FormatUsing and ExpField on arbitrary doubles (and the
// integer forms on arbitrary integers): no crash, and the texts keep their shapes.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "conversions/decimal_text.h"
#include "conversions/format_pattern.h"
#include "conversions/format_using.h"
#include "elements/exp_field.h"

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
  Require(small == 0 ? setNumber.empty() : orbwrite::TrimLeft(orbwrite::DecimalText(small)) == setNumber);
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

void CheckExpField(double value) {
  double scratch = std::fabs(value);
  const std::string field = orbwrite::ExpField(scratch);
  Require(field.size() == 7);
  if (field == "n/a    ") return;
  Require(AllOf(field.substr(0, 5), "0123456789") && field[5] == '-');
  Require(field[6] == '0' || field[6] == '3' || field[6] == '5' || field[6] == '7');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
