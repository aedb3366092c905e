#include "elements/make_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "testing/fatal_error_testing.h"
#include "testing/worked_example.h"

namespace orbwrite {
namespace {

struct Lines {
  std::string title, line1, line2;
};

// The three texts start out filled, so a MakeLines that appended to its outputs instead of
// replacing them would fail the comparisons. A FieldOverflow passes straight through to the
// caller, and the half-built lines are lost with it.
Lines Make(const ElementSet& elements) {
  Lines lines{"old title", "old line 1", "old line 2"};
  MakeLines(elements, lines.title, lines.line1, lines.line2);
  return lines;
}

// One field of the worked example changed, and the whole line that results.
struct Change {
  const char* what;
  // A plain function pointer, so the lambdas in the tables must not capture anything.
  void (*apply)(ElementSet&);
  // The full 69 characters, check digit included: a change to any field usually means a new last
  // digit here too.
  std::string_view line;
};

TEST(MakeLinesTest, WorkedExampleByteForByte) {
  // Pins the bits of the single nearest to 1.2345E-5. Drag terms are held as floats, and their
  // digits come from the float's value, not from the decimal that was typed.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1.2345E-5f), 0x374F1D5Fu);
  const Lines lines = Make(WorkedExample());
  EXPECT_EQ(lines.title, "TESTSAT 1");
  // The last digit is the sum of the line's digits modulo 10, with a minus counted as 1 and
  // letters, points and blanks as 0. Here the digits add up to 145 and the two exponent signs add
  // 2: 147 gives 7.
  EXPECT_EQ(lines.line1, "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237");
  EXPECT_EQ(lines.line2, "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630");
  EXPECT_EQ(lines.line1.size(), 69u);
  EXPECT_EQ(lines.line2.size(), 69u);
}

TEST(MakeLinesTest, AllZeroRecord) {
  // What a run writes before anything is typed: the texts hold zero bytes, not blanks.
  const Lines lines = Make(ElementSet{});
  // Only blanks are trimmed from the right of the name, so the zero bytes of an untouched record
  // all reach the title line.
  EXPECT_EQ(lines.title, std::string(15, '\0'));
  // The length is given because the literal holds zero bytes: without it the view would stop at
  // the first one. The check digit is 1 for the line number plus 1 for each of the two exponent
  // signs, 3 in all.
  EXPECT_EQ(lines.line1, std::string_view("1 00000U \0\0\0\0\0\0\0\0 00000.00000000  .00000000  "
                                          "00000-0  00000-0 0    03", 69));
  EXPECT_EQ(lines.line2, "2 00000   0.0000   0.0000 0000000   0.0000   0.0000  0.00000000    02");
}

TEST(MakeLinesTest, TitleLineKeepsLeadingBlanks) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {
      {"", ""},
      {"  OSCAR 7", "  OSCAR 7"},
      {"A NAME OF 15 CH", "A NAME OF 15 CH"},
  };
  for (const auto& c : cases) {
    ElementSet elements = WorkedExample();
    // The name is stored at a fixed 15 characters, and the title has only its right end trimmed.
    // The last case fills all 15, so nothing there is left to trim.
    elements.satelliteName = FixedText<15>(c.name);
    EXPECT_EQ(Make(elements).title, c.title) << '"' << c.name << '"';
  }
}

// Applies each change to the worked example and compares the line it touches.
template <std::size_t count>
void ExpectLines(const Change (&changes)[count], std::string Lines::*line) {
  for (const Change& c : changes) {
    // A fresh copy for each row, so that a change never carries over into the next one.
    ElementSet elements = WorkedExample();
    c.apply(elements);
    EXPECT_EQ(Make(elements).*line, c.line) << c.what;
  }
}

// Each value lies just below a power of ten, and its digits would round up to 100000, one digit
// too many for the mantissa. The field moves to the next form instead: the single nearest to 1E-5
// is slightly less than 1E-5 and comes out as 01000-3, which reads .01000E-3, again 1E-5. Likewise
// 9.99999E-8 gives 01000-5, or 1E-7.
TEST(MakeLinesTest, DragTermMantissaOf100000TakesTheNextRange) {
  const Change changes[] = {
      {"bstar 10000-4 as a single", [](ElementSet& e) { e.bstar = 1E-5f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01000-3 0  1238"},
      {"nddot6 just below 1E-7", [](ElementSet& e) { e.nddot6 = 9.99999E-8f; },
       "1 25544U 98067A   95123.45678901  .00012345  01000-5  01234-3 0  1233"},
      {"bstar just below 1E-3", [](ElementSet& e) { e.bstar = 9.99999E-4f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01000-1 0  1236"},
  };
  ExpectLines(changes, &Lines::line1);
}

// The sign has a column of its own before the mantissa, blank for a positive term, so a minus
// never moves the digits. It does add 1 to the check sum. Both forms of mantissa occur: -12300-1
// reads -.12300E-1, while -05376+1 reads -.05376E+1 and so keeps one digit fewer of 0.53764.
// Negative zero is written like zero, without a minus.
TEST(MakeLinesTest, DragTermSignsInColumns45And54) {
  const Change changes[] = {
      {"negative nddot6", [](ElementSet& e) { e.nddot6 = -1.161E-5f; },
       "1 25544U 98067A   95123.45678901  .00012345 -01161-3  01234-3 0  1230"},
      {"negative bstar", [](ElementSet& e) { e.bstar = -1.1606E-5f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0 -01161-3 0  1237"},
      {"every sign negative", [](ElementSet& e) {
         e.ndot2 = -0.00012345;
         e.nddot6 = -1.161E-5f;
         e.bstar = -0.0123f;
       },
       "1 25544U 98067A   95123.45678901 -.00012345 -01161-3 -12300-1 0  1236"},
      {"bstar of 1.5", [](ElementSet& e) { e.bstar = 1.5f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  15000+1 0  1230"},
      {"large terms of both signs", [](ElementSet& e) {
         e.nddot6 = 5E8f;
         e.bstar = -0.53764f;
       },
       "1 25544U 98067A   95123.45678901  .00012345  50000+9 -05376+1 0  1239"},
      {"negative zero", [](ElementSet& e) { e.bstar = -0.0f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  00000-0 0  1234"},
  };
  ExpectLines(changes, &Lines::line1);
}

// The number has four columns, so -999 to 9999 is all that fits. The character after it is the
// check digit: the end of the line "99997" is the number 9999 followed by 7, and "-57" is -5
// followed by 7.
TEST(MakeLinesTest, ElementSetNumberRightAlignedAndZeroWritten) {
  const Change changes[] = {
      {"0", [](ElementSet& e) { e.elementSetNumber = 0; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0    01"},
      {"-5", [](ElementSet& e) { e.elementSetNumber = -5; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0   -57"},
      {"9999", [](ElementSet& e) { e.elementSetNumber = 9999; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0 99997"},
      {"-999", [](ElementSet& e) { e.elementSetNumber = -999; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0 -9999"},
  };
  ExpectLines(changes, &Lines::line1);
}

TEST(MakeLinesTest, CatalogueNumberInAlpha5FormFrom100000) {
  const struct {
    std::int32_t noradNumber;
    const char* columns3To7;
  } cases[] = {
      {0, "00000"},      {5, "00005"},      {99999, "99999"},  {100000, "A0000"},
      {100001, "A0001"}, {148493, "E8493"}, {179999, "H9999"}, {180000, "J0000"},
      {229999, "N9999"}, {230000, "P0000"}, {339999, "Z9999"},
  };
  for (const auto& c : cases) {
    ElementSet elements = WorkedExample();
    elements.noradNumber = c.noradNumber;
    const Lines lines = Make(elements);
    // substr counts from 0, so offset 2 is column 3.
    EXPECT_EQ(lines.line1.substr(2, 5), c.columns3To7) << c.noradNumber;
    EXPECT_EQ(lines.line2.substr(2, 5), c.columns3To7) << c.noradNumber;
    EXPECT_EQ(lines.line1.size(), 69u) << c.noradNumber;
    EXPECT_EQ(lines.line2.size(), 69u) << c.noradNumber;
  }
  // The letter adds nothing to the check digit.
  ElementSet elements = WorkedExample();
  elements.noradNumber = 148493;
  const Lines lines = Make(elements);
  // The digits of 25544 add up to 20 and those of 8493 to 24, so both check digits move on by 4
  // from the worked example: 7 becomes 1 and 0 becomes 4.
  EXPECT_EQ(lines.line1, "1 E8493U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1231");
  EXPECT_EQ(lines.line2, "2 E8493  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5634");
}

// The largest magnitudes that still round down into their columns. -0.999999994 is 99999999.4 in
// units of the eighth decimal and keeps eight nines; 0.999999995, in the overflow test, rounds to
// 1.00000000, a character too wide. The minus of the first case takes the sign column and raises
// the check digit from 7 to 8.
TEST(MakeLinesTest, Line1FieldsThatFitTheirColumns) {
  const Change changes[] = {
      {"negative ndot2", [](ElementSet& e) { e.ndot2 = -0.00012345; },
       "1 25544U 98067A   95123.45678901 -.00012345  00000-0  01234-3 0  1238"},
      {"ndot2 just below -1", [](ElementSet& e) { e.ndot2 = -0.999999994; },
       "1 25544U 98067A   95123.45678901 -.99999999  00000-0  01234-3 0  1235"},
      {"epoch just below 100000", [](ElementSet& e) { e.epochTime = 99999.999999994; },
       "1 25544U 98067A   99999.99999999  .00012345  00000-0  01234-3 0  1234"},
  };
  ExpectLines(changes, &Lines::line1);
}

// The value is scaled by 1E7, 0.5 is added and the sum is rounded down: 0.0006703512 gives
// 6703.512, then 6704.012, then 6704. For a negative value halves therefore go up toward zero:
// -0.00000005 gives -0.5 + 0.5 = 0 and fits, while -0.00000006 gives -0.1, rounds down to -1 and
// is an overflow.
TEST(MakeLinesTest, EccentricityAsSevenWholeDigits) {
  const Change changes[] = {
      {"0", [](ElementSet& e) { e.eccentricity = 0; },
       "2 25544  51.6416 247.4619 0000000 130.5360 325.0288 15.72125391  5634"},
      {"eight decimals round halves up", [](ElementSet& e) { e.eccentricity = 0.00067035; },
       "2 25544  51.6416 247.4619 0006704 130.5360 325.0288 15.72125391  5631"},
      {"ten decimals", [](ElementSet& e) { e.eccentricity = 0.0006703512; },
       "2 25544  51.6416 247.4619 0006704 130.5360 325.0288 15.72125391  5631"},
      // 0.00054565: a double multiply gives 5456.4999999999991, the extended product
      // rounded to a double is 5456.5.
      {"product on the half only in extended", [](ElementSet& e) { e.eccentricity = 0x1.1e13e73d915bp-11; },
       "2 25544  51.6416 247.4619 0005457 130.5360 325.0288 15.72125391  5635"},
      {"negative, rounding to 0", [](ElementSet& e) { e.eccentricity = -0.00000005; },
       "2 25544  51.6416 247.4619 0000000 130.5360 325.0288 15.72125391  5634"},
  };
  ExpectLines(changes, &Lines::line2);
}

TEST(MakeLinesTest, MeanMotionWholePartPointAndEightDigits) {
  const Change changes[] = {
      {"fraction carrying into 16", [](ElementSet& e) { e.meanMotion = 15.999999996; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 16.00000000  5631"},
      {"fraction carrying into 10", [](ElementSet& e) { e.meanMotion = 9.999999996; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 10.00000000  5635"},
      {"fraction carrying into 1", [](ElementSet& e) { e.meanMotion = 0.999999996; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288  1.00000000  5635"},
      {"fraction just below the carry", [](ElementSet& e) { e.meanMotion = 15.999999994; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.99999999  5632"},
      // A double multiply and add would round 80663.4999... up to the half.
      {"fraction steps in extended", [](ElementSet& e) { e.meanMotion = 0x1.e0069ba2de3bep+3; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.00080663  5633"},
      {"below 10", [](ElementSet& e) { e.meanMotion = 3.5; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288  3.50000000  5632"},
      {"below 1", [](ElementSet& e) { e.meanMotion = 0.25; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288  0.25000000  5631"},
      {"negative and whole", [](ElementSet& e) { e.meanMotion = -5; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 -5.00000000  5630"},
      {"negative: a minus sign, the magnitude's field", [](ElementSet& e) { e.meanMotion = -5.5; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 -5.50000000  5635"},
      {"negative below 1", [](ElementSet& e) { e.meanMotion = -0.0006703; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 -0.00067030  5631"},
      {"negative, the widest that fits", [](ElementSet& e) { e.meanMotion = -9.999999994; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 -9.99999999  5636"},
  };
  ExpectLines(changes, &Lines::line2);
}

// Numbers from 100000 up keep their last five digits: 2147483647 is written 83647. Negative
// numbers are not reduced, so -9999 is the lowest that fits the five columns. The field follows
// the mean motion without a blank between them, so five characters run on directly from its last
// digit, as in 15.7212539112345 before the check digit.
TEST(MakeLinesTest, RevolutionNumberInColumns64To68RollingOverAt100000) {
  const Change changes[] = {
      {"0", [](ElementSet& e) { e.epochRev = 0; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391    06"},
      {"9999", [](ElementSet& e) { e.epochRev = 9999; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391 99992"},
      {"12345", [](ElementSet& e) { e.epochRev = 12345; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391123451"},
      {"45678", [](ElementSet& e) { e.epochRev = 45678; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391456786"},
      {"99999", [](ElementSet& e) { e.epochRev = 99999; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391999991"},
      {"100000 rolls over to 0", [](ElementSet& e) { e.epochRev = 100000; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391    06"},
      {"100001", [](ElementSet& e) { e.epochRev = 100001; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391    17"},
      {"123456", [](ElementSet& e) { e.epochRev = 123456; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391234566"},
      {"the largest 32-bit number", [](ElementSet& e) { e.epochRev = 2147483647; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391836474"},
      {"-1 as typed", [](ElementSet& e) { e.epochRev = -1; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391   -18"},
      {"-1000 fits", [](ElementSet& e) { e.epochRev = -1000; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391-10008"},
      {"-9999 fits", [](ElementSet& e) { e.epochRev = -9999; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391-99993"},
  };
  ExpectLines(changes, &Lines::line2);
}

// An angle is limited by its eight columns alone, not by the range of a circle, so 999.99994 is
// written as 999.9999. On the negative side -99.99994 gives -99.9999, also eight characters;
// -99.99995 would round to -100.0000 and need nine.
TEST(MakeLinesTest, Line2AnglesThatFitTheirColumns) {
  const Change changes[] = {
      {"inclination below 10", [](ElementSet& e) { e.inclination = 5; },
       "2 25544   5.0000 247.4619 0006703 130.5360 325.0288 15.72125391  5632"},
      {"just above -100 and just below 1000", [](ElementSet& e) {
         e.inclination = -99.99994;
         e.raAscendNode = 999.99994;
       },
       "2 25544 -99.9999 999.9999 0006703 130.5360 325.0288 15.72125391  5632"},
  };
  ExpectLines(changes, &Lines::line2);
}

// Every value whose text is wider than its columns: no line is made, the run ends with
// an Overflow that names the field.
TEST(MakeLinesTest, FieldWiderThanItsColumnsIsAnOverflow) {
  // Many rows overflow only through rounding: an epoch of 99999.999999996 becomes 100000.00000000,
  // 15 characters for 14 columns. A drag term of 1E9 reads .10000E+10, and its exponent has two
  // digits where the field holds one.
  const struct {
    const char* what;
    void (*apply)(ElementSet&);
    // Stored as an offset because the record is made anew for each row, so the member's address
    // isn't known when the table is written.
    std::size_t fieldOffset;
  } cases[] = {
      {"NORAD number -1", [](ElementSet& e) { e.noradNumber = -1; },
       offsetof(ElementSet, noradNumber)},
      {"NORAD number 340000", [](ElementSet& e) { e.noradNumber = 340000; },
       offsetof(ElementSet, noradNumber)},
      {"NORAD number 2147483647", [](ElementSet& e) { e.noradNumber = 2147483647; },
       offsetof(ElementSet, noradNumber)},
      {"NORAD number -2147483648", [](ElementSet& e) { e.noradNumber = -2147483647 - 1; },
       offsetof(ElementSet, noradNumber)},
      {"epoch rounding to 100000", [](ElementSet& e) { e.epochTime = 99999.999999996; },
       offsetof(ElementSet, epochTime)},
      {"negative epoch", [](ElementSet& e) { e.epochTime = -1; }, offsetof(ElementSet, epochTime)},
      {"ndot2 rounding to 1", [](ElementSet& e) { e.ndot2 = 0.999999995; },
       offsetof(ElementSet, ndot2)},
      {"ndot2 of -1.5", [](ElementSet& e) { e.ndot2 = -1.5; }, offsetof(ElementSet, ndot2)},
      {"nddot6 of 1E9", [](ElementSet& e) { e.nddot6 = 1E9f; }, offsetof(ElementSet, nddot6)},
      {"bstar of -1E9", [](ElementSet& e) { e.bstar = -1E9f; }, offsetof(ElementSet, bstar)},
      {"element set number 10000", [](ElementSet& e) { e.elementSetNumber = 10000; },
       offsetof(ElementSet, elementSetNumber)},
      {"element set number -1000", [](ElementSet& e) { e.elementSetNumber = -1000; },
       offsetof(ElementSet, elementSetNumber)},
      {"element set number -32768", [](ElementSet& e) { e.elementSetNumber = -32768; },
       offsetof(ElementSet, elementSetNumber)},
      {"inclination rounding to 1000", [](ElementSet& e) { e.inclination = 999.99995; },
       offsetof(ElementSet, inclination)},
      {"inclination of -100", [](ElementSet& e) { e.inclination = -100; },
       offsetof(ElementSet, inclination)},
      {"RA rounding to -100", [](ElementSet& e) { e.raAscendNode = -99.99995; },
       offsetof(ElementSet, raAscendNode)},
      {"argument of perigee 1E300", [](ElementSet& e) { e.argOfPerigee = 1E300; },
       offsetof(ElementSet, argOfPerigee)},
      {"mean anomaly 1000", [](ElementSet& e) { e.meanAnomaly = 1000; },
       offsetof(ElementSet, meanAnomaly)},
      {"eccentricity rounding up to 1", [](ElementSet& e) { e.eccentricity = 0.99999996; },
       offsetof(ElementSet, eccentricity)},
      {"eccentricity 1", [](ElementSet& e) { e.eccentricity = 1; },
       offsetof(ElementSet, eccentricity)},
      {"eccentricity 1.5", [](ElementSet& e) { e.eccentricity = 1.5; },
       offsetof(ElementSet, eccentricity)},
      {"eccentricity -0.1", [](ElementSet& e) { e.eccentricity = -0.1; },
       offsetof(ElementSet, eccentricity)},
      {"eccentricity -0.0006703", [](ElementSet& e) { e.eccentricity = -0.0006703; },
       offsetof(ElementSet, eccentricity)},
      {"eccentricity rounding to -1E-7", [](ElementSet& e) { e.eccentricity = -0.00000006; },
       offsetof(ElementSet, eccentricity)},
      // Its text 1D+307 would fit seven columns, but it is no seven digits.
      {"eccentricity 1E300", [](ElementSet& e) { e.eccentricity = 1E300; },
       offsetof(ElementSet, eccentricity)},
      {"eccentricity -1E300", [](ElementSet& e) { e.eccentricity = -1E300; },
       offsetof(ElementSet, eccentricity)},
      {"mean motion 100", [](ElementSet& e) { e.meanMotion = 100; },
       offsetof(ElementSet, meanMotion)},
      {"mean motion carrying into 100", [](ElementSet& e) { e.meanMotion = 99.999999996; },
       offsetof(ElementSet, meanMotion)},
      {"mean motion 123.456", [](ElementSet& e) { e.meanMotion = 123.456; },
       offsetof(ElementSet, meanMotion)},
      {"mean motion carrying into -10", [](ElementSet& e) { e.meanMotion = -9.999999996; },
       offsetof(ElementSet, meanMotion)},
      {"mean motion -10", [](ElementSet& e) { e.meanMotion = -10; },
       offsetof(ElementSet, meanMotion)},
      {"mean motion 1E300", [](ElementSet& e) { e.meanMotion = 1E300; },
       offsetof(ElementSet, meanMotion)},
      {"revolution number -10000", [](ElementSet& e) { e.epochRev = -10000; },
       offsetof(ElementSet, epochRev)},
      {"revolution number -2147483648", [](ElementSet& e) { e.epochRev = -2147483647 - 1; },
       offsetof(ElementSet, epochRev)},
  };
  for (const auto& c : cases) {
    // Must outlive the call below: the address in the exception points into this very object,
    // which is passed by reference all the way to MakeLines.
    ElementSet elements = WorkedExample();
    c.apply(elements);
    const void* field = nullptr;
    EXPECT_EQ(FatalMessageOf([&] {
                try {
                  Make(elements);
                } catch (const FieldOverflow& overflow) {
                  field = overflow.field;
                  // Rethrows the same exception, so that FatalMessageOf still sees it and can give
                  // back its message. The inner handler is there only to note the field on the
                  // way.
                  throw;
                }
              }),
              "Overflow")
        << c.what;
    // Subtracting the start of the record, as byte pointers, turns the reported address into an
    // offset that can be compared with the table.
    EXPECT_EQ(static_cast<const char*>(field) - reinterpret_cast<const char*>(&elements),
              static_cast<std::ptrdiff_t>(c.fieldOffset))
        << c.what;
  }
}

// 1E302 times 1E7 is 1E309, above the largest double (about 1.8E308), so the product becomes
// infinite and is stopped before any rounding. 1E300, in the test above, gives a finite 1E307 and
// is stopped later, by the comparison with the scale. The negative case covers minus infinity.
TEST(MakeLinesTest, EccentricityProductBeyondADoubleIsAnOverflow) {
  for (const double eccentricity : {1E302, -1E302, std::numeric_limits<double>::max()}) {
    ElementSet elements = WorkedExample();
    elements.eccentricity = eccentricity;
    EXPECT_EQ(FatalMessageOf([&elements] { Make(elements); }), "Overflow") << eccentricity;
  }
}

}  // namespace
}  // namespace orbwrite
