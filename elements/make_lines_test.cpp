#include "elements/make_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "conversions/fatal_error.h"
#include "testing/worked_example.h"

namespace orbwrite {
namespace {

struct Lines {
  std::string title, line1, line2;
};

Lines Make(const ElementSet& elements) {
  Lines lines{"old title", "old line 1", "old line 2"};
  MakeLines(elements, lines.title, lines.line1, lines.line2);
  return lines;
}

// One field of the worked example changed, and the whole line that results.
struct Change {
  const char* what;
  void (*apply)(ElementSet&);
  std::string_view line;
};

TEST(MakeLinesTest, WorkedExampleByteForByte) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1.2345E-5f), 0x374F1D5Fu);
  const Lines lines = Make(WorkedExample());
  EXPECT_EQ(lines.title, "TESTSAT 1");
  EXPECT_EQ(lines.line1, "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237");
  EXPECT_EQ(lines.line2, "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630");
  EXPECT_EQ(lines.line1.size(), 69u);
  EXPECT_EQ(lines.line2.size(), 69u);
}

TEST(MakeLinesTest, AllZeroRecord) {
  // What a run writes before anything is typed: the texts hold zero bytes, not blanks.
  const Lines lines = Make(ElementSet{});
  EXPECT_EQ(lines.title, std::string(15, '\0'));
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
    elements.satelliteName = FixedText<15>(c.name);
    EXPECT_EQ(Make(elements).title, c.title) << '"' << c.name << '"';
  }
}

// Applies each change to the worked example and compares the line it touches.
template <std::size_t count>
void ExpectLines(const Change (&changes)[count], std::string Lines::*line) {
  for (const Change& c : changes) {
    ElementSet elements = WorkedExample();
    c.apply(elements);
    EXPECT_EQ(Make(elements).*line, c.line) << c.what;
  }
}

TEST(MakeLinesTest, DragTermMantissaOf100000TakesTheNextRange) {
  const Change changes[] = {
      {"bstar 10000-4 as a single", [](ElementSet& e) { e.bstar = 1E-5f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01000-3 0  1238"},
      {"nddot6 just below 1E-7", [](ElementSet& e) { e.nddot6 = 9.99999E-8f; },
       "1 25544U 98067A   95123.45678901  .00012345  01000-5  01234-3 0  1233"},
      {"bstar just below 1E-3", [](ElementSet& e) { e.bstar = 9.99999E-4f; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  n/a     0  1233"},
  };
  ExpectLines(changes, &Lines::line1);
}

TEST(MakeLinesTest, ElementSetNumberRightAlignedAndZeroWritten) {
  const Change changes[] = {
      {"0", [](ElementSet& e) { e.elementSetNumber = 0; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0    01"},
      {"-5", [](ElementSet& e) { e.elementSetNumber = -5; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0   -57"},
      {"9999", [](ElementSet& e) { e.elementSetNumber = 9999; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0 99997"},
      {"12345 widens", [](ElementSet& e) { e.elementSetNumber = 12345; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0 123456"},
      {"-1000 widens", [](ElementSet& e) { e.elementSetNumber = -1000; },
       "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0 -10003"},
  };
  ExpectLines(changes, &Lines::line1);
}

TEST(MakeLinesTest, Line1FieldsWiderThanTheirColumnsShiftTheRest) {
  const Change changes[] = {
      {"six-digit NORAD number", [](ElementSet& e) { e.noradNumber = 123456; },
       "1 123456U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1238"},
      {"negative NORAD number", [](ElementSet& e) { e.noradNumber = -5; },
       "-1 00005U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1233"},
      {"epoch rounding to 100000", [](ElementSet& e) { e.epochTime = 99999.999999996; },
       "1 25544U 98067A   100000.00000000  .00012345  00000-0  01234-3 0  1238"},
      {"negative ndot2", [](ElementSet& e) { e.ndot2 = -0.00012345; },
       "1 25544U 98067A   95123.45678901 -.00012345  00000-0  01234-3 0  1238"},
      {"ndot2 rounding to 1", [](ElementSet& e) { e.ndot2 = 0.999999995; },
       "1 25544U 98067A   95123.45678901  1.00000000  00000-0  01234-3 0  1233"},
  };
  ExpectLines(changes, &Lines::line1);
}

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
      {"rounding up to 1", [](ElementSet& e) { e.eccentricity = 0.99999996; },
       "2 25544  51.6416 247.4619 10000000 130.5360 325.0288 15.72125391  5635"},
      {"1.5", [](ElementSet& e) { e.eccentricity = 1.5; },
       "2 25544  51.6416 247.4619 15000000 130.5360 325.0288 15.72125391  5630"},
      {"negative", [](ElementSet& e) { e.eccentricity = -0.0006703; },
       "2 25544  51.6416 247.4619 00-6703 130.5360 325.0288 15.72125391  5631"},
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
      {"fraction carrying into 100", [](ElementSet& e) { e.meanMotion = 99.999999996; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 100.00000000  5635"},
      {"fraction just below the carry", [](ElementSet& e) { e.meanMotion = 15.999999994; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.99999999  5632"},
      // A double multiply and add would round 80663.4999... up to the half.
      {"fraction steps in extended", [](ElementSet& e) { e.meanMotion = 0x1.e0069ba2de3bep+3; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.00080663  5633"},
      {"below 10", [](ElementSet& e) { e.meanMotion = 3.5; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288  3.50000000  5632"},
      {"below 1", [](ElementSet& e) { e.meanMotion = 0.25; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288  0.25000000  5631"},
      {"100 or more", [](ElementSet& e) { e.meanMotion = 123.456; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 123.45600000  5635"},
      {"negative", [](ElementSet& e) { e.meanMotion = -1.5; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 -2.-50000000  5633"},
  };
  ExpectLines(changes, &Lines::line2);
}

TEST(MakeLinesTest, RevolutionNumberInColumns64To68) {
  const Change changes[] = {
      {"0", [](ElementSet& e) { e.epochRev = 0; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391    06"},
      {"9999", [](ElementSet& e) { e.epochRev = 9999; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391 99992"},
      {"12345", [](ElementSet& e) { e.epochRev = 12345; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391123451"},
      {"45678", [](ElementSet& e) { e.epochRev = 45678; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391456786"},
      {"123456 widens, after a blank", [](ElementSet& e) { e.epochRev = 123456; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391 1234567"},
      {"-10000 widens, after a blank", [](ElementSet& e) { e.epochRev = -10000; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391 -100008"},
      {"-1000 fits", [](ElementSet& e) { e.epochRev = -1000; },
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391-10008"},
  };
  ExpectLines(changes, &Lines::line2);
}

TEST(MakeLinesTest, Line2AnglesAndNoradNumberWiderThanTheirColumns) {
  const Change changes[] = {
      {"inclination below 10", [](ElementSet& e) { e.inclination = 5; },
       "2 25544   5.0000 247.4619 0006703 130.5360 325.0288 15.72125391  5632"},
      {"inclination rounding to 1000", [](ElementSet& e) { e.inclination = 999.99995; },
       "2 25544 1000.0000 247.4619 0006703 130.5360 325.0288 15.72125391  5638"},
      {"inclination of -100", [](ElementSet& e) { e.inclination = -100; },
       "2 25544 -100.0000 247.4619 0006703 130.5360 325.0288 15.72125391  5639"},
      {"six-digit NORAD number", [](ElementSet& e) { e.noradNumber = 123456; },
       "2 123456  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5631"},
  };
  ExpectLines(changes, &Lines::line2);
}

TEST(MakeLinesTest, EccentricityProductBeyondADoubleIsAnOverflow) {
  for (const double eccentricity : {1E302, -1E302, std::numeric_limits<double>::max()}) {
    ElementSet elements = WorkedExample();
    elements.eccentricity = eccentricity;
    try {
      Make(elements);
      ADD_FAILURE() << eccentricity << ": no fatal error";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.message, "Overflow") << eccentricity;
    }
  }
  // A product that fits, however large, is written as its decimal text.
  ElementSet elements = WorkedExample();
  elements.eccentricity = 1E300;
  EXPECT_EQ(Make(elements).line2,
            "2 25544  51.6416 247.4619 01D+307 130.5360 325.0288 15.72125391  5635");
}

}  // namespace
}  // namespace orbwrite
