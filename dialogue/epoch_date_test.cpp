/*
 * Checks EpochDateAndAge against fixed values of now, never the system clock, so the expected ages
 * stay the same on every run: one table pins the exact text, one list the columns that must give
 * nothing.
 */
#include "dialogue/epoch_date.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orbwrite {
namespace {

using namespace std::chrono;

sys_seconds At(year_month_day date, hours h, minutes m = minutes{0}, seconds s = seconds{0}) {
  return sys_days{date} + h + m + s;
}

// The date to the nearest second (carrying into the next day and year), and the age
// in the largest unit that rounds to one or more, before or after now.
TEST(EpochDateTest, TheDateAndTheAgeAsEachRounds) {
  // The ages sit at the edges between units: 23 h 58 min is 239.7 tenths of an hour, which rounds
  // to 240 and so prints as 1.0 days. 26365.99999999 ends 0.000864 s before midnight, so the
  // printed date carries into 2027 while the year check, on the unrounded day, still sees 2026.
  const struct {
    const char* columns;
    sys_seconds now;
    const char* line;
  } cases[] = {
      {"26360.51782550", At(2026y / 12 / 29, 6h), "2026-12-26 12:25:40 UTC, 2.7 days before now"},
      {"26360.51782550", At(2026y / 12 / 26, 10h), "2026-12-26 12:25:40 UTC, 2.4 hours after now"},
      {"26360.51782550", At(2026y / 12 / 26, 12h, 55min), "2026-12-26 12:25:40 UTC, 29 minutes before now"},
      {"26360.51782550", At(2026y / 12 / 26, 12h, 26min, 40s), "2026-12-26 12:25:40 UTC, 1 minute before now"},
      {"26360.51782550", At(2026y / 12 / 26, 12h, 25min, 50s), "2026-12-26 12:25:40 UTC, less than a minute before now"},
      {"26360.50000000", At(2026y / 12 / 27, 11h, 30min), "2026-12-26 12:00:00 UTC, 23.5 hours before now"},
      {"26360.50000000", At(2026y / 12 / 27, 11h, 58min), "2026-12-26 12:00:00 UTC, 1.0 days before now"},
      {"26360.50000000", At(2026y / 12 / 26, 12h, 59min, 50s), "2026-12-26 12:00:00 UTC, 1.0 hours before now"},
      {"26365.99999999", At(2027y / 1 / 1, 0h), "2027-01-01 00:00:00 UTC, less than a minute before now"},
      {"24366.50000000", At(2020y / 1 / 1, 0h), "2024-12-31 12:00:00 UTC, 1826.5 days after now"},
      {"57277.81150463", At(1957y / 10 / 5, 19h, 28min, 34s), "1957-10-04 19:28:34 UTC, 1.0 days before now"},
      {"08264.51782528", At(2008y / 9 / 20, 12h), "2008-09-20 12:25:40 UTC, 26 minutes after now"},
  };
  // An empty result becomes "none", which matches no expected line, so it fails the case instead
  // of being dereferenced.
  for (const auto& c : cases) EXPECT_EQ(EpochDateAndAge(c.columns, c.now).value_or("none"), c.line) << c.columns;
}

TEST(EpochDateTest, NoDateForColumnsThatAreNoDayOfTheirYear) {
  const sys_seconds now = At(2026y / 1 / 1, 0h);
  // Day 0 of 2026 falls on 2025-12-31, day 366 on 2027-01-01, and day 367 of the leap year 2024 on
  // 2025-01-01.
  for (const char* columns : {"26000.50000000", "26366.00000000", "24367.00000000", " 8264.50000000", "-0001.5000000"}) {
    EXPECT_FALSE(EpochDateAndAge(columns, now)) << columns;
  }
}

}  // namespace
}  // namespace orbwrite
