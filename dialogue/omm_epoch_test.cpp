#include "dialogue/omm_epoch.h"

#include <gtest/gtest.h>

namespace orbwrite {
namespace {

// The day's fraction rounded to eight decimals (864 microseconds), halves away from
// zero, carried into the next day, month and year; both date forms, "Z" or not.
TEST(OmmEpochTest, TheDayAndItsFractionRoundedToEightDecimals) {
  const struct {
    const char* epoch;
    const char* columns;
  } cases[] = {
      {"2020-10-13T04:52:48.472320", "20287.20333880"},
      {"2020-287T04:52:48.472320Z", "20287.20333880"},
      {"2024-01-01T00:00:00", "24001.00000000"},
      {"2024-01-01T00:00:00.000432", "24001.00000001"},            // a half: up
      {"2024-01-01T00:00:00.000431999", "24001.00000000"},         // below it
      {"2024-01-01T12:00:00.000000000001", "24001.50000000"},
      {"2023-02-28T23:59:59.999567", "23059.99999999"},           // 433 µs short of a half
      {"2023-02-28T23:59:59.999568", "23060.00000000"},           // a half: into March 1st
      {"2024-02-28T23:59:59.99958", "24060.00000000"},             // into February 29th
      {"2024-12-31T23:59:59.999999Z", "25001.00000000"},           // into the next year
      {"2000-12-31T12:00:00", "00366.50000000"},
      {"1957-10-04T19:28:34", "57277.81150463"},
      {"2056-12-31T23:59:59", "56366.99998843"},
  };
  for (const auto& c : cases) EXPECT_EQ(EpochColumnsOf(c.epoch).value_or("none"), c.columns) << c.epoch;
}

TEST(OmmEpochTest, RefusesWhatIsNoDateAndTimeOfTheTwoDigitYears) {
  for (const char* epoch : {"1956-12-31T23:59:59", "2056-12-31T23:59:59.99996", "2057-01-01T00:00:00",
                            "2023-02-29T00:00:00", "2023-13-01T00:00:00", "2023-366T00:00:00", "2023-01-01",
                            "2023-01-01T24:00:00", "2023-01-01T00:60:00", "2023-01-01T00:00:60",
                            "2023-01-01T00:00:00.", "2023-01-01T00:00:00+01:00", "2023-01-01 00:00:00",
                            "23001.50000000", ""}) {
    EXPECT_FALSE(EpochColumnsOf(epoch)) << epoch;
  }
}

// An answer may also have a blank for the "T", lack the seconds or be a date alone;
// it rounds and carries as an OMM EPOCH does.
TEST(OmmEpochTest, AnswerFormsOfTheDateAndTime) {
  const struct {
    const char* answer;
    const char* columns;
  } cases[] = {
      {"2026-12-26T12:25:40.123Z", "26360.51782550"},
      {"2026-12-26 12:25:40.123Z", "26360.51782550"},
      {"2026-12-26 12:25:40.123", "26360.51782550"},
      {" 2026-12-26T12:25 ", "26360.51736111"},
      {"2026-12-26 12:25Z", "26360.51736111"},
      {"2026-12-26 12:25:40 UTC", "26360.51782407"},   // as the summary shows it
      {"2026-12-26", "26360.00000000"},
      {"2026-360 12:00", "26360.50000000"},
      {"2026-12-26T12:00:00.00043199999999", "26360.50000000"},   // below a half
      {"2026-12-26 12:00:00.000432000000001", "26360.50000001"},  // a half: up
      {"2026-02-28T23:59:59.9996", "26060.00000000"},           // into the next day
      {"2026-12-31 23:59:59.99957", "27001.00000000"},          // into the next year
      {"2026-12-31 23:59:59.999567", "26365.99999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EpochColumnsOf(c.answer, EpochText::kAnswer).value_or("none"), c.columns) << c.answer;
  }
  // Those forms are an answer's only.
  for (const char* epoch : {"2026-12-26 12:25:40", "2026-12-26T12:25", "2026-12-26", "2026-12-26T12:25:40 UTC"}) {
    EXPECT_FALSE(EpochColumnsOf(epoch)) << epoch;
  }
}

TEST(OmmEpochTest, AnswersShapedLikeDatesThatAreNone) {
  for (const char* answer : {"2026-02-30", "2026-13-01", "2026-00-10", "2025-366", "1956-12-31 23:59",
                             "2056-12-31 23:59:59.9996", "2057-01-01", "2026-12-26T", "2026-12-26 12",
                             "2026-12-26 12:25:", "2026-12-26  12:25", "2026-12-26T12:25:40.", "2026-12-26t12:25",
                             "2026-12-26 12:25:40Z UTC", "2026-12-26 12:25:40UTC"}) {
    EXPECT_FALSE(EpochColumnsOf(answer, EpochText::kAnswer)) << answer;
    EXPECT_TRUE(ShapedLikeDate(answer)) << answer;
  }
  for (const char* answer : {"26360.5", "2026360.5", "2026", "2026-", "-2026-12-26", "20-26-12"}) {
    EXPECT_FALSE(ShapedLikeDate(answer)) << answer;
  }
}

}  // namespace
}  // namespace orbwrite
