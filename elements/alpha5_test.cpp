/*
 * Checks the conversion between catalogue numbers and their five columns, from single letters up
 * to whole fields. The letter table is tested in both directions and over all byte values, then
 * numbers are written and read back at the points where the form or the letter changes. The last
 * test feeds the two readers the same texts, since ReadCatalogueNumber accepts plain digits and
 * ReadAlpha5Number does not.
 */
#include "elements/alpha5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace orbwrite {
namespace {

TEST(Alpha5Test, LettersSkipIAndO) {
  const struct {
    int value;
    char letter;
  } cases[] = {
      {10, 'A'}, {14, 'E'}, {17, 'H'}, {18, 'J'}, {22, 'N'}, {23, 'P'}, {33, 'Z'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Alpha5Letter(c.value), c.letter) << c.value;
    EXPECT_EQ(Alpha5Value(c.letter), c.value) << c.letter;
    // The small letter lies at the same distance from 'a' as the capital from 'A', and must give
    // the same value.
    EXPECT_EQ(Alpha5Value(static_cast<char>(c.letter - 'A' + 'a')), c.value) << c.letter;
  }
}

TEST(Alpha5Test, EveryValueRoundTrips) {
  for (int value = 10; value <= 33; ++value) {
    const char letter = Alpha5Letter(value);
    // Stops at a gap in the table, where the checks below would only repeat the failure.
    ASSERT_NE(letter, '\0') << value;
    EXPECT_NE(letter, 'I');
    EXPECT_NE(letter, 'O');
    EXPECT_EQ(Alpha5Value(letter), value) << letter;
  }
}

TEST(Alpha5Test, OutsideTheTable) {
  for (const int value : {-1, 0, 9, 34, 100}) EXPECT_EQ(Alpha5Letter(value), '\0') << value;
  // Every byte other than the 24 letters in either case has no value.
  int letters = 0;
  // These 256 codes reach every byte value whether char is signed or not.
  for (int code = -128; code < 128; ++code) {
    const char c = static_cast<char>(code);
    const int value = Alpha5Value(c);
    if (value == -1) continue;
    ++letters;
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << code;
  }
  // 24 letters in two cases.
  EXPECT_EQ(letters, 48);
  // '@', '[', '`' and '{' are the ASCII neighbours of the two letter ranges, where a bound off by
  // one would show.
  for (const char c : {'I', 'i', 'O', 'o', '0', '1', ' ', '@', '[', '`', '{', '\0'}) {
    EXPECT_EQ(Alpha5Value(c), -1) << c;
  }
}

// The rows sit on both sides of each change: 99999 to A0000, and the skipped letters at 179999
// (H9999) to 180000 (J0000) and 229999 to 230000.
TEST(Alpha5Test, CatalogueNumbersRoundTripThroughTheirColumns) {
  const struct {
    std::int32_t number;
    const char* columns;
  } cases[] = {
      {0, "00000"},       {5, "00005"},       {99999, "99999"},   {kFirstAlpha5Number, "A0000"},
      {100001, "A0001"},  {148493, "E8493"},  {179999, "H9999"},  {180000, "J0000"},
      {229999, "N9999"},  {230000, "P0000"},  {kLastAlpha5Number, "Z9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteCatalogueNumber(c.number), c.columns) << c.number;
    EXPECT_EQ(ReadCatalogueNumber(c.columns), c.number) << c.columns;
  }
  for (const std::int32_t number : {-1, kLastAlpha5Number + 1, std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(WriteCatalogueNumber(number), std::nullopt) << number;
  }
}

// Blanks count only in front of digits: "  123" is 123, but "2 554" and " E849" are nothing. Texts
// of four or six characters fail on their length, even "025544" with its harmless zero.
TEST(Alpha5Test, ReadingFiveColumns) {
  const struct {
    const char* columns;
    std::optional<std::int32_t> catalogueNumber;
    std::optional<std::int32_t> alpha5;   // the letter form only
  } cases[] = {
      {"25544", 25544, std::nullopt},   {"  123", 123, std::nullopt},     {"    7", 7, std::nullopt},
      {"E8493", 148493, 148493},        {"e8493", 148493, 148493},        {"z9999", 339999, 339999},
      {"I0001", std::nullopt, std::nullopt}, {"o0001", std::nullopt, std::nullopt},
      {"2554x", std::nullopt, std::nullopt}, {"E 493", std::nullopt, std::nullopt},
      {" E849", std::nullopt, std::nullopt}, {"E849 ", std::nullopt, std::nullopt},
      {"2 554", std::nullopt, std::nullopt}, {"     ", std::nullopt, std::nullopt},
      {"-1234", std::nullopt, std::nullopt}, {"\t1234", std::nullopt, std::nullopt},
      {"E849", std::nullopt, std::nullopt},  {"E84930", std::nullopt, std::nullopt},
      {"025544", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadCatalogueNumber(c.columns), c.catalogueNumber) << '"' << c.columns << '"';
    EXPECT_EQ(ReadAlpha5Number(c.columns), c.alpha5) << '"' << c.columns << '"';
  }
}

}  // namespace
}  // namespace orbwrite
