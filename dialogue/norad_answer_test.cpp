/*
 * Checks which answers ParseNoradAnswer takes as Alpha-5, what the others give as plain numbers,
 * and where the 32-bit range ends.
 */
#include "dialogue/norad_answer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "testing/fatal_error_testing.h"

namespace orbwrite {
namespace {

struct Case {
  const char* answer;
  std::int32_t number;
};

TEST(ParseNoradAnswerTest, OneLetterAndFourDigitsIsAnAlpha5Number) {
  const Case cases[] = {
      {"A0000", 100000},   {"A0001", 100001},   {"E8493", 148493},   {"H9999", 179999},
      {"J0000", 180000},   {"N9999", 229999},   {"P0000", 230000},   {"Z9999", 339999},
      {"e8493", 148493},   {"z9999", 339999},   {" E8493", 148493},  {"E8493  ", 148493},
      {"   a0000   ", 100000},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNoradAnswer(c.answer), c.number) << '"' << c.answer << '"';
}

// Digits alone stay on this path even past 339999, the last Alpha-5 number, so 340000 is accepted
// here. The tie 25544.5 is expected to give 25544, not 25545.
TEST(ParseNoradAnswerTest, EveryOtherAnswerIsReadAsANumber) {
  const Case cases[] = {
      {"25544", 25544},     {"99999", 99999},      {"100000", 100000},  {"148493", 148493},
      {"339999", 339999},   {"340000", 340000},    {" 2 5 5 4 4 ", 25544}, {"&H63C8", 25544},
      {"1E5", 100000},      {"25544.5", 25544},    {"-5", -5},          {"", 0},
      // Not of the Alpha-5 form: I and O are no letters of it, the length is exact,
      // the four digits must follow the letter directly, a tab is no blank.
      {"I0001", 0},         {"O0001", 0},          {"i0001", 0},        {"o9999", 0},
      {"A123", 0},          {"A00001", 0},         {"A 0001", 0},       {"E849x", 0},
      {"E-493", 0},         {"-E8493", 0},         {"\tE8493", 0},      {"E8493x", 0},
      {"@0000", 0},         {"[0000", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNoradAnswer(c.answer), c.number) << '"' << c.answer << '"';
}

TEST(ParseNoradAnswerTest, ANumberBeyondThirtyTwoBitsIsFatal) {
  // The two values sit on either side of the std::int32_t limit; the empty message for 2147483647
  // stands for no fatal error.
  EXPECT_EQ(FatalMessageOf([] { ParseNoradAnswer("2147483648"); }), "Overflow");
  EXPECT_EQ(FatalMessageOf([] { ParseNoradAnswer("2147483647"); }), "");
}

}  // namespace
}  // namespace orbwrite
