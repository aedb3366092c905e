#include "dialogue/set_answers.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/line_editor.h"
#include "testing/scripted_platform.h"
#include "dialogue/enter_elements.h"
#include "elements/element_set.h"
#include "elements/make_lines.h"

namespace orbwrite {
namespace {

// The set file of one three-line set; it points into `bytes`.
SetFile ReadLines(std::string& bytes, const std::string& title, const std::string& line1,
                  const std::string& line2) {
  bytes = title + "\n" + line1 + "\n" + line2 + "\n";
  return ReadSetFile(bytes, "f.tle");
}

TEST(AnswersFromSetTest, TypesEachValueAsItStandsInItsColumns) {
  std::string bytes;
  const SetFile file =
      ReadLines(bytes, "E SAT",
                "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990",
                "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340");
  ASSERT_EQ(file.sets.size(), 1u);
  const std::array<std::string, 15> expected = {
      "E SAT",    "E8493",    "23001A",  "23001.50000000", "999",
      "97.5000",  "10.0000",  ".1234567", "359.9999",      "0.0001",
      "1.00270000", "1234",   "-.00000123", "12345-7",     "-11606-5",
  };
  EXPECT_EQ(AnswersFromSet(file.sets[0]), expected);
}

TEST(AnswersFromSetTest, ATitleLongerThanTheLongestAnswerIsCut) {
  const std::string title = std::string(kLongestAnswer - 1, 'A') + "BCD";
  std::string bytes;
  const SetFile file =
      ReadLines(bytes, title, "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06",
                "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135");
  ASSERT_EQ(file.sets.size(), 1u) << file.refusal;
  EXPECT_EQ(AnswersFromSet(file.sets[0])[0], std::string(kLongestAnswer - 1, 'A') + "B");
}

// The name answer is the satellite's name: a three-line style's "0 " is no part of it;
// any other title is the name whole. Redirected answers are judged against the title
// whole, and the summary of a kept name shows it so, as it is written.
TEST(AnswersFromSetTest, TheNameIsTheTitleWithoutTheThreeLineMark) {
  const struct {
    const char* title;
    const char* name;
    const char* shown;
  } cases[] = {
      {"0 ISS (ZARYA)", "ISS (ZARYA)", "0 ISS (ZARYA)"}, {" 0  NOAA 19", "NOAA 19", " 0  NOAA 19"},
      {"0", "0", "0"}, {"0X", "0X", "0X"}, {"  Vanguard", "  Vanguard", "  Vanguard"},
  };
  std::array<bool, kElementFieldCount> kept{};
  kept[0] = true;
  for (const auto& c : cases) {
    std::string bytes;
    const SetFile file =
        ReadLines(bytes, c.title, "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06",
                  "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135");
    ASSERT_EQ(file.sets.size(), 1u) << file.refusal;
    EXPECT_EQ(AnswersFromSet(file.sets[0])[0], c.name) << c.title;
    EXPECT_EQ(AnswersFromSet(file.sets[0], NameAnswer::kTitleWhole)[0], c.shown) << c.title;
    EXPECT_EQ(KeptValuesAsInLines({c.title, "", ""}, kept)[0], c.shown) << c.title;
  }
}

// The three lines that the answers give when they are typed at the fifteen prompts.
std::string TypedLines(const std::array<std::string, 15>& answers) {
  std::string input;
  for (const std::string& answer : answers) input += answer + "\r";
  ScriptedPlatform platform(input);
  Console console(platform);
  ElementSet elements{};
  std::int16_t setsEntered = 0;
  EnterElements(console, setsEntered, elements);
  std::string title, line1, line2;
  MakeLines(elements, title, line1, line2);
  return title + "\n" + line1 + "\n" + line2;
}

// A set's answers, typed as they came, write its own lines, except where the fields
// are ours: a name cut to 15 characters, a drag term with an even exponent.
TEST(AnswersFromSetTest, ASetKeptWholeWritesItsOwnLines) {
  const struct {
    const char* title;
    const char* line1;
    const char* line2;
    const char* written;   // nullptr: the set's own three lines
  } cases[] = {
      {"TESTSAT 1", "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237",
       "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630", nullptr},
      {"E SAT", "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990",
       "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340", nullptr},
      {"  Vanguard", "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06",
       "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135", nullptr},
      {"STARLINK-1234 [DTC]", "1 25544U          08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
       "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539",
       "STARLINK-1234 [\n"
       "1 25544U          08264.51782528 -.00002182  00000-0 -01161-3 0  2921\n"
       "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    const SetFile file = ReadLines(bytes, c.title, c.line1, c.line2);
    ASSERT_EQ(file.sets.size(), 1u) << file.refusal;
    ASSERT_EQ(CheckSet(file.sets[0], "f.tle"), "");
    const std::string own = std::string(c.title) + "\n" + c.line1 + "\n" + c.line2;
    EXPECT_EQ(TypedLines(AnswersFromSet(file.sets[0])), c.written ? c.written : own) << c.title;
  }
}

// Only the kept name and kept drag terms show as the lines hold them: the name whole,
// without the blanks after it; a drag term on an even exponent, with its sign.
TEST(KeptValuesAsInLinesTest, TheKeptNameWholeAndTheKeptDragTermsAsTheirColumns) {
  const SetLineTexts lines = {"NOAA 20 (JPSS-1)  ",
                              "1 25544S 98067A   24001.50000000 +.00002637  28098-4 -12345-9 2  0001",
                              "2 25544 051.6371 001.6371 0001234 090.1234 270.0123 15.50000000000011"};
  std::array<bool, kElementFieldCount> kept;
  kept.fill(true);
  ValuesAsInLines expected;
  expected[0] = "NOAA 20 (JPSS-1)";
  expected[13] = "28098-4";
  expected[14] = "-12345-9";
  EXPECT_EQ(KeptValuesAsInLines(lines, kept), expected);

  kept[0] = kept[14] = false;   // changed: the record's value is shown
  expected[0].reset();
  expected[14].reset();
  EXPECT_EQ(KeptValuesAsInLines(lines, kept), expected);
}

}  // namespace
}  // namespace orbwrite
