/*
 * Checks SlipLaunch and IsSlipMinutes against tables of texts. The first test compares both moved
 * columns character by character, the second only the reason for a refusal, and the third which
 * texts count as minutes at all. Epochs and nodes go in and come out as column texts, so padding,
 * rounding and the change of year show in the strings themselves.
 */
#include "elements/launch_slip.h"

#include <gtest/gtest.h>

namespace orbwrite {
namespace {

// Each expected text worked with exact fractions and a calendar, apart from this code.
TEST(LaunchSlipTest, MovesTheEpochAndTurnsTheNodeWithTheEarth) {
  // For 37.5 minutes the epoch gains 37.5/1440 = 0.0260416... of a day, so .50000000 becomes
  // .52604167, and the node gains about 9.4007 degrees, so 123.4567 becomes 132.8574. A node that
  // falls below 0 is brought back by whole turns: 0.5 less 360.9856 is -360.4856, and two turns
  // make it 359.5144.
  const struct {
    const char* what;
    const char* epoch;
    const char* node;
    const char* minutes;
    const char* movedEpoch;
    // Padded with blanks to three whole digits, as in "  9.0144"; a slip of zero returns the input
    // text instead.
    const char* movedNode;
  } cases[] = {
      {"within a day", "26360.50000000", "123.4567", "37.5", "26360.52604167", "132.8574"},
      {"back within a day", "26360.50000000", "123.4567", "-37.5", "26360.47395833", "114.0560"},
      {"across midnight", "26360.99000000", "123.4567", "30", "26361.01083333", "130.9772"},
      {"across a year's end", "26365.90000000", "247.4619", "1440", "27001.90000000", "248.4475"},
      {"back across a year's end", "27001.10000000", "247.4619", "-1440", "26365.10000000", "246.4763"},
      {"onto a leap year's day 366", "24365.50000000", " 10.0000", "1440", "24366.50000000", " 10.9856"},
      {"from day 366", "24366.50000000", " 10.0000", "+1440", "25001.50000000", " 10.9856"},
      {"back onto day 366", "25001.25000000", " 10.0000", "-1440", "24366.25000000", "  9.0144"},
      {"from 1999 into 2000", "99365.50000000", " 10.0000", "1440", "00001.50000000", " 10.9856"},
      {"from 2000 back into 1999", "00001.50000000", " 10.0000", "-1440.", "99365.50000000", "  9.0144"},
      {"years back", "26360.50000000", "123.4567", "-17906344.302296", "92344.53867896", "120.8942"},
      // Half of the 8th decimal of a day is 0.0000072 minutes: up, whichever way.
      {"a half at the 8th decimal", "26360.50000000", "123.4567", "0.0000072", "26360.50000001", "123.4567"},
      {"a half back at the 8th decimal", "26360.50000000", "123.4567", "-.0000072", "26360.50000000", "123.4567"},
      {"below a half at the 8th decimal", "26360.50000000", "123.4567", "0.0000071", "26360.50000000", "123.4567"},
      {"the node past 360", "26360.50000000", "359.9000", "1440", "26361.50000000", "  0.8856"},
      {"the node below 0", "26360.50000000", "  0.5000", "-1440", "26359.50000000", "359.5144"},
      {"the node rounding to 360", "26360.50000000", "359.9999", "0.00028", "26360.50000019", "  0.0000"},
      // The node's 5th decimal a 4 and then nines, or a 5 and zeros, 13 places on.
      {"the node just below a half", "26360.50000000", "123.4567", "3609697.443815", "33310.23433598", "338.5737"},
      {"the node just above a half", "26360.50000000", "123.4567", "-3609697.443815", "20045.76566402", "268.3397"},
      {"the columns as texts", "95123.5       ", " 10     ", "60", "95123.54166667", " 25.0411"},
      {"a slip of zero", "95123.5       ", " 10     ", "-0.000", "95123.5       ", " 10     "},
      // 2057 and 1956 are past the years only once rounded.
      {"to the last moment", "57001.00000000", " 10.0000", "-0.0000072", "57001.00000000", " 10.0000"},
  };
  for (const auto& c : cases) {
    const MovedColumns moved = SlipLaunch(c.epoch, c.node, c.minutes);
    EXPECT_EQ(moved.refusal, SlipRefusal::kNone) << c.what;
    EXPECT_EQ(moved.epoch, c.movedEpoch) << c.what;
    EXPECT_EQ(moved.node, c.movedNode) << c.what;
  }
}

TEST(LaunchSlipTest, RefusesAnEpochMovedOutOfTheYearsAndColumnsOrMinutesItCannotRead) {
  // Rounding comes before the check of the year: 56366.99999999 plus half a unit of the 8th
  // decimal rounds up into 2057 and is refused. The two slips of many nines have more than 12
  // whole digits and are refused before a date is worked out. An epoch takes no sign, and no more
  // than five digits before its point.
  const struct {
    const char* epoch;
    const char* node;
    const char* minutes;
    SlipRefusal refusal;
  } cases[] = {
      {"56366.50000000", "247.4619", "1440", SlipRefusal::kOutsideYears},
      {"56366.99999999", "247.4619", "0.0000072", SlipRefusal::kOutsideYears},
      {"57001.00000000", "247.4619", "-0.0001", SlipRefusal::kOutsideYears},
      {"26360.50000000", "247.4619", "-99999999999999.5", SlipRefusal::kOutsideYears},
      {"26360.50000000", "247.4619", "99999999999999999999999", SlipRefusal::kOutsideYears},
      {"-6360.50000000", "247.4619", "60", SlipRefusal::kUnreadableColumns},
      {"2026360.500000", "247.4619", "60", SlipRefusal::kUnreadableColumns},
      {"26360.50000000", "247.46.9", "60", SlipRefusal::kUnreadableColumns},
      {"26360.50000000", "247.4619", "1e3", SlipRefusal::kNotMinutes},
      {"26360.50000000", "247.4619", " 60", SlipRefusal::kNotMinutes},
  };
  for (const auto& c : cases) {
    // The cases have no label, so a failure prints the three inputs.
    EXPECT_EQ(SlipLaunch(c.epoch, c.node, c.minutes).refusal, c.refusal) << c.epoch << " " << c.node << " " << c.minutes;
  }
}

TEST(LaunchSlipTest, TakesSignedDecimalsAsMinutes) {
  for (const char* minutes : {"37.5", "-1440", "+.5", "5.", "0", "007"}) EXPECT_TRUE(IsSlipMinutes(minutes)) << minutes;
  // "." has no digit on either side, "--5" still holds a sign after one is removed, and "1.2.3"
  // splits at its first point, leaving "2.3", which is not all digits.
  for (const char* minutes : {"", "-", ".", "1e3", "1E3", " 5", "5 ", "1.2.3", "--5", "5-", "0x10", "1,5"}) {
    EXPECT_FALSE(IsSlipMinutes(minutes)) << minutes;
  }
}

}  // namespace
}  // namespace orbwrite
