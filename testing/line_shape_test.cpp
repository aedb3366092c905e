#include "testing/line_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orbwrite::testing {
namespace {

constexpr std::string_view kLine1 = "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237";
constexpr std::string_view kLine2 = "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630";

// `line` with `replacement` written over it from `column` (from 1).
std::string With(std::string_view line, std::size_t column, std::string_view replacement) {
  std::string changed(line);
  changed.replace(column - 1, replacement.size(), replacement);
  return changed;
}

TEST(LineShapeTest, EveryFieldIsCheckedAgainstTheFormatsShape) {
  const struct Case {
    std::string line1, line2;
    std::string fault;  // "" for lines of the format's shape
  } cases[] = {
      {std::string(kLine1), std::string(kLine2), ""},
      // Shapes the format has: Alpha-5, any designation, signs in the sign columns,
      // a small mean motion, small angles, a one-digit set number, a negative mean
      // motion.
      {With(kLine1, 3, "E8493"), With(kLine2, 3, "Z9999"), ""},
      {With(kLine1, 10, "\x01\xff?    "), std::string(kLine2), ""},
      {With(With(kLine1, 34, "-"), 45, "-12345+9 -01234-3"), std::string(kLine2), ""},
      {With(kLine1, 65, "   0"), With(With(kLine2, 9, "  0.0000"), 53, " 5.50000000    0"), ""},
      {std::string(kLine1), With(kLine2, 53, "-0.00067030"), ""},
      {std::string(kLine1), With(kLine2, 53, "-5.50000000"), ""},
      // Negative values where the format has no sign.
      {std::string(kLine1), With(kLine2, 27, "00-6703"), "line 2 Eccentricity, column 29: '-'"},
      {std::string(kLine1), With(kLine2, 53, "-1.00-67030"), "line 2 Mean Motion, column 58: '-'"},
      {std::string(kLine1), With(kLine2, 53, "5-.50000000"), "line 2 Mean Motion, column 54: '-'"},
      {std::string(kLine1), With(kLine2, 9, "-51.6416"), "line 2 Inclination, column 9: '-'"},
      {With(kLine1, 65, "  -5"), std::string(kLine2), "line 1 Element Set Number, column 67: '-'"},
      {std::string(kLine1), With(kLine2, 64, " -563"), "line 2 Epoch Rev/Orbit, column 65: '-'"},
      // Blanks, points and letters out of place.
      {With(kLine1, 32, " "), std::string(kLine2), "line 1 Epoch Time, column 32: ' '"},
      {With(kLine1, 65, "    "), std::string(kLine2), "line 1 Element Set Number, column 68: ' '"},
      {std::string(kLine1), With(kLine2, 53, "  .50000000"), "line 2 Mean Motion, column 54: ' '"},
      {std::string(kLine1), With(kLine2, 18, "24 .4619"), "line 2 RA of Ascend Node, column 20: ' '"},
      {std::string(kLine1), With(kLine2, 27, "06703.5"), "line 2 Eccentricity, column 32: '.'"},
      {With(kLine1, 53, "-"), std::string(kLine2), "line 1 NDDOT6 Drag, column 53: '-'"},
      {With(kLine1, 51, "0"), std::string(kLine2), "line 1 NDDOT6 Drag, column 51: '0'"},
      {With(kLine1, 3, "I8493"), std::string(kLine2), "line 1 NORAD Number, column 3: 'I'"},
      // The columns that hold one character of the format's own.
      {With(kLine1, 1, "2"), std::string(kLine2), "line 1 Line Number, column 1: '2'"},
      {std::string(kLine1), With(kLine2, 1, "1"), "line 2 Line Number, column 1: '1'"},
      {With(kLine1, 8, "S"), std::string(kLine2), "line 1 Classification, column 8: 'S'"},
      {With(kLine1, 63, "2"), std::string(kLine2), "line 1 Ephemeris Type, column 63: '2'"},
      {std::string(kLine1), With(kLine2, 8, "U"), "line 2 NORAD Number, column 8: 'U'"},
      {std::string(kLine1), std::string(kLine2) + "0", "line 2 Check Digit, column 70: '0'"},
      {std::string(kLine1.substr(0, 68)), std::string(kLine2), "line 1 Check Digit, column 69: missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MisshapenField(c.line1, c.line2), c.fault) << c.line1 << "\n" << c.line2;
  }
}

}  // namespace
}  // namespace orbwrite::testing
