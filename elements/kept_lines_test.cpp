#include "elements/kept_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/line_columns.h"

namespace orbwrite {
namespace {

// A set as a catalogue writes it, with what this program's builder never writes:
// classification S, ephemeris type 2, zero-padded angles, a sign on NDOT2, even
// drag-term exponents, blanks after a check digit and after a long title.
const SetLineTexts kOld = {
    "NOAA 20 (JPSS-1)  ",
    "1 43013S 17073A   24001.50000000 +.00002637  12345-5  28098-4 2  0005  ",
    "2 43013 098.7261 001.6371 0001234 090.1234 270.0123 14.19563718 05323",
};
// Lines of other values in every field, so that each column copied shows.
const SetLineTexts kMade = {
    "OTHER NAME",
    "1 99999U 99999ZZZ 99999.99999999 -.99999999 -99999-9 -99999-9 0  9990",
    "2 99999 999.9999 999.9999 9999999 999.9999 999.9999 99.99999999 99998",
};

TEST(KeptLinesTest, OnlyTheChangedFieldsColumnsAndTheirCheckDigitsChange) {
  const struct {
    const char* what;
    std::vector<LineColumns> changed;
    SetLineTexts expected;
  } cases[] = {
      {"nothing", {}, kOld},
      {"the epoch", {kEpochColumns},
       {kOld.title, "1 43013S 17073A   99999.99999999 +.00002637  12345-5  28098-4 2  0000  ", kOld.line2}},
      {"the catalogue number, in both lines", {kCatalogueNumberColumns},
       {kOld.title, "1 99999S 17073A   24001.50000000 +.00002637  12345-5  28098-4 2  0009  ",
        "2 99999 098.7261 001.6371 0001234 090.1234 270.0123 14.19563718 05327"}},
      {"the mean motion", {kMeanMotionColumns},
       {kOld.title, kOld.line1, "2 43013 098.7261 001.6371 0001234 090.1234 270.0123 99.99999999 05328"}},
      {"both drag terms", {kNddot6Columns, kBstarColumns},
       {kOld.title, "1 43013S 17073A   24001.50000000 +.00002637 -99999-9 -99999-9 2  0004  ", kOld.line2}},
      {"the name", {kNameColumns}, {kMade.title, kOld.line1, kOld.line2}},
  };
  for (const auto& c : cases) {
    const SetLineTexts lines = KeptLines(kOld, kMade, c.changed);
    EXPECT_EQ(lines.title, c.expected.title) << c.what;
    EXPECT_EQ(lines.line1, c.expected.line1) << c.what;
    EXPECT_EQ(lines.line2, c.expected.line2) << c.what;
  }
}

TEST(KeptLinesTest, EveryFieldChangedGivesTheMadeLines) {
  std::vector<LineColumns> every(kFieldColumns.begin(), kFieldColumns.end());
  const SetLineTexts lines = KeptLines(kOld, kMade, every);
  EXPECT_EQ(lines.title, kMade.title);
  // The classification, the ephemeris type and the blanks after the check digit are
  // no field: they stay.
  EXPECT_EQ(lines.line1, "1 99999S 99999ZZZ 99999.99999999 -.99999999 -99999-9 -99999-9 2  9992  ");
  EXPECT_EQ(lines.line2, kMade.line2);
}

TEST(KeptLinesTest, AnOldLineTooShortForItsColumnsGivesTheMadeLine) {
  const SetLineTexts lines = KeptLines({"X", "1 43013S", kOld.line2}, kMade, std::vector{kEpochColumns});
  EXPECT_EQ(lines.title, "X");
  EXPECT_EQ(lines.line1, kMade.line1);
  EXPECT_EQ(lines.line2, kOld.line2);
}

}  // namespace
}  // namespace orbwrite
