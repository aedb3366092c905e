/*
 * Feeds typed answers through the dialogue's own storing step and checks which ones raise a doubt,
 * with the exact wording of the line and the answer offered instead. For each case a zeroed
 * ElementSet takes the answer through StoreAnswer, then DoubtAboutAnswer gets both the typed text
 * and that record, since a doubt comes from comparing the two. Expected texts are whole lines, so
 * a change to a reason, its order or a number's format shows up here. The tests share no state
 * beyond the constant table kElementFields, whose rows supply the names and ranges seen in the
 * lines.
 */
#include "dialogue/doubtful_answer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/element_fields.h"
#include "dialogue/enter_elements.h"

namespace orbwrite {
namespace {

// Both views point at string literals in the calls of ExpectDoubts, so a case owns nothing and may
// be copied freely.
struct AnswerCase {
  std::string_view answer;
  std::string_view line;   // empty: not doubtful
};

// Looks up the row by its member and hands out a reference into the static table, which stays
// valid for the whole run. Just kElementFields is searched, so the height rows of kHeightFields
// cannot be reached through it.
const ElementField& FieldOf(ElementMember member) {
  for (const ElementField& row : kElementFields) {
    // Comparing members of different types is fine: the variants then hold different alternatives
    // and are unequal.
    if (row.member == member) return row;
  }
  // A non-fatal failure, because a function that returns a value cannot use ASSERT; row 0 then
  // keeps the reference valid while the test is already marked as failed.
  ADD_FAILURE() << "no field";
  return kElementFields[0];
}

// Maps "no doubt" to the empty string, so that one comparison covers both outcomes. It relies on a
// real doubt having a line that is not empty.
std::string LineOf(const std::optional<Doubt>& doubt) { return doubt ? doubt->line : ""; }

// The doubt about an answer stored as the dialogue stores it.
std::optional<Doubt> DoubtAboutStored(const ElementField& field, std::string_view answer, bool cut = false) {
  // The braces zero the numbers, so the line never shows an indeterminate value.
  ElementSet elements{};
  // Must come before the doubt is asked for: the "read as" part is taken from the record, not
  // worked out from the answer again.
  StoreAnswer(field, answer, elements);
  return DoubtAboutAnswer(field, answer, elements, cut);
}

// Runs the cases of one field. The checks are non-fatal, so one wrong line does not hide the cases
// after it; the message quotes the answer to make leading and trailing blanks visible.
void ExpectDoubts(ElementMember member, std::initializer_list<AnswerCase> cases) {
  const ElementField& field = FieldOf(member);
  for (const AnswerCase& c : cases) {
    EXPECT_EQ(LineOf(DoubtAboutStored(field, c.answer)), c.line) << FieldName(field) << ": \"" << c.answer << '"';
  }
}

TEST(DoubtfulAnswerTest, TextFieldsCutToTheirWidth) {
  // The name holds 15 characters: "international" is 13, the blank and "s" fill it up, and "pace
  // station" is cut off. The line shows the name as stored, hence the capital I, but the cut part
  // as typed.
  ExpectDoubts(&ElementSet::satelliteName, {
      {"ISS (ZARYA)", ""},
      {"A NAME OF 15 CH", ""},
      {"A NAME OF 15 CH     ", ""},   // trailing blanks do not count
      {"", ""},
      {"international space station",
       R"(Satellite Name: read as "International s" ("pace station" cut off).)"},
  });
  // Eight characters fit, so the ninth, "D", is cut off. "98067ABC  " is ten long, but what goes
  // beyond the width is blank.
  ExpectDoubts(&ElementSet::iauDesignation, {
      {"98067A", ""},
      {"98067ABC  ", ""},
      {"98067ABCD", R"(IAU Designation: read as "98067ABC" ("D" cut off).)"},
  });
}

// A title line a file of sets would read as a set's line 1 or 2: a doubt, and with
// --add a refusal. The title is the name as stored: cut, its first letter upper-cased.
TEST(DoubtfulAnswerTest, ANameReadAsASetsLine) {
  // Row 0 is the satellite name and row 2, used further down, the designation; both indexes depend
  // on the table's order.
  const ElementField& name = kElementFields[0];
  // In the long case "1 international" is exactly 15 characters, so the cut part starts with a
  // blank, which the line keeps inside the quotes. The cases that pass lack one part of the
  // pattern: the digit 1 or 2 in the first column, a blank after it, or text after the blank.
  const struct {
    std::string_view answer;
    std::string_view doubt;     // empty: none
    std::string_view refusal;   // empty: none
  } cases[] = {
      {"1 X", R"(Satellite Name: read as "1 X" (would be read as line 1 of a set).)",
       R"(Satellite Name: "1 X" would be read as line 1 of a set; --add does not write it)"},
      {"2 b", R"(Satellite Name: read as "2 b" (would be read as line 2 of a set).)",
       R"(Satellite Name: "2 b" would be read as line 2 of a set; --add does not write it)"},
      {"1 international space station",
       R"(Satellite Name: read as "1 international" (" space station" cut off; would be read as line 1 of a set).)",
       R"(Satellite Name: "1 international" would be read as line 1 of a set; --add does not write it)"},
      {"1X", "", ""},
      {" 1 X", "", ""},
      {"1", "", ""},
      {"1 ", "", ""},
      {"3 X", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    ElementSet elements{};
    StoreAnswer(name, c.answer, elements);
    EXPECT_EQ(LineOf(DoubtAboutAnswer(name, c.answer, elements)), c.doubt) << c.answer;
    // The refusal gets no answer, just the record, so it quotes the stored name and says nothing
    // of a part cut off.
    EXPECT_EQ(NameReadAsSetLine(name, elements).value_or(""), c.refusal) << c.answer;
  }
  // The designation is no title line.
  ElementSet elements{};
  StoreAnswer(kElementFields[2], "1 X", elements);
  EXPECT_EQ(NameReadAsSetLine(kElementFields[2], elements), std::nullopt);
  EXPECT_FALSE(DoubtAboutAnswer(kElementFields[2], "1 X", elements));
}

TEST(DoubtfulAnswerTest, TextLeftOverByTheNumber) {
  // The values read here all lie within 0 to 180, so the text left over is the one reason in each
  // line. Blanks around that text are dropped: "12abc  " leaves "abc". An answer with no number at
  // all reads as 0 and is left over whole.
  ExpectDoubts(&ElementSet::inclination, {
      {"51.6416", ""},
      {" 51.6416 ", ""},
      {"5 1 . 6 4 1 6", ""},      // blanks inside a number are read
      {"51.6416#", ""},           // type marks belong to the number
      {"51,6416", R"(Inclination: read as 51 (",6416" not used).)"},
      {"51.64l6", R"(Inclination: read as 51.64 ("l6" not used).)"},
      {"12abc  ", R"(Inclination: read as 12 ("abc" not used).)"},
      {"abc", R"(Inclination: read as 0 ("abc" not used).)"},
      {"51.6.4", R"(Inclination: read as 51.6 (".4" not used).)"},
  });
  // The exponent forms give 15 and 10, which stay within the limit of 20, so that no range reason
  // mixes in.
  ExpectDoubts(&ElementSet::meanMotion, {
      {"15,72125391", R"(Mean Motion: read as 15 (",72125391" not used).)"},
      {"1.5e1", ""},
      {"1 e 1", ""},
      {"15.72125391 revs", R"(Mean Motion: read as 15.72125391 ("revs" not used).)"},
  });
  // &H1F is 31 and &O17 is 15; in "&H1FG" the hexadecimal digits end before the G, which leaves 31
  // and "G".
  ExpectDoubts(&ElementSet::elementSetNumber, {
      {"999", ""},
      {"25%", ""},
      {"&H1F", ""},
      {"&O17", ""},
      {"&H1FG", R"(Element Set Number: read as 31 ("G" not used).)"},
      {"12.5", ""},               // rounded to the integer, as any number
      {"12 34", ""},
      {"12-34", R"(Element Set Number: read as 12 ("-34" not used).)"},
  });
}

TEST(DoubtfulAnswerTest, CatalogueNumberInRangeAndAlpha5Read) {
  ExpectDoubts(&ElementSet::noradNumber, {
      {"25544", ""},
      {"E8493", ""},
      {" z9999 ", ""},
      {"339999", ""},
      {"0", "NORAD Number: read as 0 (expected 1 to 339999)."},
      {"", "NORAD Number: read as 0 (expected 1 to 339999)."},
      {"340000", "NORAD Number: read as 340000 (expected 1 to 339999)."},
      {"-5", "NORAD Number: read as -5 (expected 1 to 339999)."},
      {"I0001", R"(NORAD Number: read as 0 ("I0001" not used; expected 1 to 339999).)"},
      {"25544A", R"(NORAD Number: read as 25544 ("A" not used).)"},
  });
}

TEST(DoubtfulAnswerTest, ValuesOutsideWhatAnOrbitOrTheFormatAllows) {
  // Both limits belong to the range. The value is printed from the record in the dialogue's number
  // format, so "-0.5" comes back as "-.5".
  ExpectDoubts(&ElementSet::inclination, {
      {"0", ""},
      {"180", ""},
      {"180.0001", "Inclination: read as 180.0001 (expected 0 to 180)."},
      {"-0.5", "Inclination: read as -.5 (expected 0 to 180)."},
  });
  // 0 and 360 name the same direction, yet both count as inside the range.
  for (ElementMember angle : {ElementMember(&ElementSet::raAscendNode),
                              ElementMember(&ElementSet::argOfPerigee),
                              ElementMember(&ElementSet::meanAnomaly)}) {
    ExpectDoubts(angle, {{"0", ""}, {"360", ""}, {"359.9999", ""}});
  }
  ExpectDoubts(&ElementSet::raAscendNode,
               {{"360.5", "RA of Ascend Node: read as 360.5 (expected 0 to 360)."}});
  ExpectDoubts(&ElementSet::argOfPerigee,
               {{"-1", "Arg of Perigee: read as -1 (expected 0 to 360)."}});
  ExpectDoubts(&ElementSet::meanAnomaly,
               {{"400", "Mean Anomaly: read as 400 (expected 0 to 360)."}});
  // The lower limit is excluded and the upper one included: 20 passes, while 0 does not, and
  // neither does an empty answer, which is stored as 0.
  ExpectDoubts(&ElementSet::meanMotion, {
      {"20", ""},
      {".5", ""},
      {"0", "Mean Motion: read as 0 (expected above 0, up to 20)."},
      {"", "Mean Motion: read as 0 (expected above 0, up to 20)."},
      {"-15.5", "Mean Motion: read as -15.5 (expected above 0, up to 20)."},
      {"20.1", "Mean Motion: read as 20.1 (expected above 0, up to 20)."},
  });
  // An empty answer is not doubtful here, because the 0 it stores lies within the range.
  ExpectDoubts(&ElementSet::elementSetNumber, {
      {"", ""},
      {"9999", ""},
      {"-1", "Element Set Number: read as -1 (expected 0 to 9999)."},
      {"10000", "Element Set Number: read as 10000 (expected 0 to 9999)."},
  });
  ExpectDoubts(&ElementSet::epochRev, {
      {"0", ""},
      {"123456", ""},             // the count rolls over in line 2
      {"-1", "Epoch Rev/Orbit: read as -1 (expected 0 or more)."},
  });
  // Both limits are excluded, so 1 itself is doubtful.
  ExpectDoubts(&ElementSet::ndot2, {
      {"", ""},
      {"-.00012345", ""},
      {"1", "NDOT2 Drag/Decay: read as 1 (expected between -1 and 1)."},
      {"-1.5", "NDOT2 Drag/Decay: read as -1.5 (expected between -1 and 1)."},
  });
}

TEST(DoubtfulAnswerTest, EccentricityTypedAsLine2PrintsIt) {
  ExpectDoubts(&ElementSet::eccentricity, {
      {".0006703", ""},
      {"0", ""},
      {"0.9999999", ""},
      {"0006703",
       R"(Eccentricity: read as 6703 (expected 0 to below 1; "0006703" means .0006703).)"},
      {" 6703 ", R"(Eccentricity: read as 6703 (expected 0 to below 1; "6703" means .0006703).)"},
      {"1.5", "Eccentricity: read as 1.5 (expected 0 to below 1)."},
      {"12345678", "Eccentricity: read as 12345678 (expected 0 to below 1)."},
      {"-.0006703", "Eccentricity: read as -.0006703 (expected 0 to below 1)."},
  });
}

TEST(DoubtfulAnswerTest, EpochDayOfTheYearAndFourDigitYears) {
  // The digits before the point are YYDDD: 24367 is year 24, day 367. The range of the whole
  // number is judged before the day, so 2008264.5 is reported as too large. Its hint drops the
  // century and keeps the year's zero, 08264.5; 2008400.5 gets no hint, since day 400 does not
  // exist.
  ExpectDoubts(&ElementSet::epochTime, {
      {"95123.45678901", ""},
      {"24001", ""},
      {"24366.99999999", ""},
      {"24367", "Epoch Time: read as 24367 (day of the year 367, expected 1 to below 367)."},
      {"24000.5", "Epoch Time: read as 24000.5 (day of the year .5, expected 1 to below 367)."},
      {"", "Epoch Time: read as 0 (day of the year 0, expected 1 to below 367)."},
      {"2008264.5",
       "Epoch Time: read as 2008264.5 (expected 0 to below 100000; "
       "type the year in two digits: 08264.5)."},
      {" 1999001 ",
       "Epoch Time: read as 1999001 (expected 0 to below 100000; "
       "type the year in two digits: 99001)."},
      {"2008400.5", "Epoch Time: read as 2008400.5 (expected 0 to below 100000)."},
      {"3008264.5", "Epoch Time: read as 3008264.5 (expected 0 to below 100000)."},
      {"-1", "Epoch Time: read as -1 (expected 0 to below 100000)."},
  });
}

// A UTC date answer is read as its columns; a text shaped like a date that is none
// is read as any other answer, and is doubtful.
TEST(DoubtfulAnswerTest, EpochDatesAndTextsShapedLikeDates) {
  // The number ends at the first "-", and 2026 by itself would pass as an epoch: below 100000,
  // with day 26. The doubt thus rests on the text left over and the failed date.
  ExpectDoubts(&ElementSet::epochTime, {
      {"2026-12-26T12:25:40.123Z", ""},
      {"2026-12-26 12:25", ""},
      {"2026-02-30", "Epoch Time: read as 2026 (\"-02-30\" not used; \"2026-02-30\" is no UTC date from 1957 to 2056)."},
      {"2026-13-01", "Epoch Time: read as 2026 (\"-13-01\" not used; \"2026-13-01\" is no UTC date from 1957 to 2056)."},
      {"2057-01-01 00:00",
       "Epoch Time: read as 2057 (\"-01-01 00:00\" not used; \"2057-01-01 00:00\" is no UTC date from 1957 to 2056)."},
  });
  // December 26 is day 360 of 2026, and 12:25:40.123 is 44740.123 of 86400 seconds, or .51782550
  // of a day. The same answer raises no doubt in the table above, so the cut alone causes this
  // one.
  EXPECT_EQ(LineOf(DoubtAboutStored(FieldOf(&ElementSet::epochTime), "2026-12-26T12:25:40.123Z", true)),
            "Epoch Time: read as 26360.51782550 (answer cut at 255 characters).");
}

TEST(DoubtfulAnswerTest, DragTermsReadByTheirPieces) {
  // NNNNN-N means .NNNNN times ten to the signed last digit: "15000+1" is .15 times 10, or 1.5.
  // The hint takes the answer as an ordinary decimal and rewrites it in that form: -1.1606e-5 is
  // -.11606 times ten to the -4, hence -11606-4.
  ExpectDoubts(&ElementSet::bstar, {
      {"12345-4", ""},
      {"-11606-4", ""},
      {" 23456-3 ", ""},
      {"- 12345-5", ""},
      {"", ""},
      {"15000+1", "BSTAR: read as 1.5 (expected between -1 and 1)."},
      {"12345-10", R"(BSTAR: read as 1234500000 ("-" not used; expected between -1 and 1).)"},
      {"-1.1606e-5", R"(BSTAR: read as -.000001 (".1606e" not used; as NNNNN-N: -11606-4).)"},
      {".0001", R"(BSTAR: read as 0 ("00" not used; as NNNNN-N: 10000-3).)"},
      {"1e-5", "BSTAR: read as .00000000001 (as NNNNN-N: 10000-4)."},
      // As a decimal it is beyond a double: no form to name.
      {"1.    e999 -9", R"(BSTAR: read as .0000000001 (".    e999 " not used).)"},
  });
  // The stored 0 is in range and no text is left over; the doubt comes from the decimal .5
  // differing from it, and .50000 times ten to the 0 is written 50000-0.
  ExpectDoubts(&ElementSet::nddot6, {
      {"12345-5", ""},
      {"0.5", "NDDOT6 Drag: read as 0 (as NNNNN-N: 50000-0)."},   // the pieces overlap
  });
}

// The answer a doubt offers in place of the one typed: the one the hint names, or a
// decimal with a comma for its point; none where the meaning is not plain.
TEST(DoubtfulAnswerTest, APlainMeaningIsOfferedAsAnAnswer) {
  // A comma becomes a point just for decimal fields, with digits on both sides and nothing else
  // but a sign and outer blanks. An offered answer may be doubtful in its turn: "2024001,5" gives
  // 2024001.5, which still has a four-digit year. For "0,0006951" the comma rule applies, as the
  // value read is 0 and needs no eccentricity hint.
  const struct {
    ElementMember member;
    std::string_view answer;
    std::optional<std::string> meaning;
  } cases[] = {
      {&ElementSet::inclination, "51,6339", "51.6339"},
      {&ElementSet::inclination, " -51,5\t", "-51.5"},
      {&ElementSet::meanMotion, "15,72125391", "15.72125391"},
      {&ElementSet::ndot2, "+0,00012345", "+0.00012345"},
      {&ElementSet::epochTime, "2024001,5", "2024001.5"},   // then the year's meaning
      {&ElementSet::inclination, "51,6,3", std::nullopt},
      {&ElementSet::inclination, "51,6339 deg", std::nullopt},
      {&ElementSet::inclination, "51.6,3", std::nullopt},
      {&ElementSet::inclination, "51,", std::nullopt},
      {&ElementSet::inclination, ",5", std::nullopt},
      {&ElementSet::inclination, "5 1,6", std::nullopt},
      {&ElementSet::inclination, "&H33,5", std::nullopt},
      {&ElementSet::noradNumber, "25,544", std::nullopt},        // a thousands separator?
      {&ElementSet::elementSetNumber, "1,5", std::nullopt},
      {&ElementSet::eccentricity, "0006951", ".0006951"},
      {&ElementSet::eccentricity, " 6703 ", ".0006703"},
      {&ElementSet::eccentricity, "0,0006951", "0.0006951"},
      {&ElementSet::eccentricity, "1.5", std::nullopt},
      {&ElementSet::epochTime, "2026360.5", "26360.5"},
      {&ElementSet::epochTime, "2008400.5", std::nullopt},
      {&ElementSet::epochTime, "24000.5", std::nullopt},
      {&ElementSet::bstar, "0.00018852", "18852-3"},
      {&ElementSet::bstar, "-1.1606e-5", "-11606-4"},
      {&ElementSet::bstar, "1.5", "15000+1"},                 // itself doubtful
      {&ElementSet::bstar, "12345-10", std::nullopt},
      {&ElementSet::nddot6, "0.5", "50000-0"},
      {&ElementSet::nddot6, "1,5-5", std::nullopt},
      {&ElementSet::satelliteName, "international space station", std::nullopt},
      {&ElementSet::iauDesignation, "98067ABCD", std::nullopt},
  };
  for (const auto& c : cases) {
    const ElementField& field = FieldOf(c.member);
    const std::optional<Doubt> doubt = DoubtAboutStored(field, c.answer);
    // Fatal, unlike the other checks, because the next line dereferences the doubt; a case without
    // one ends the test here.
    ASSERT_TRUE(doubt) << FieldName(field) << ": \"" << c.answer << '"';
    EXPECT_EQ(doubt->meaning, c.meaning) << doubt->line;
  }
}

// An answer cut at 255 characters is doubtful for that alone, and offers no meaning:
// what followed is unknown.
TEST(DoubtfulAnswerTest, AnAnswerCutAt255IsDoubtfulWithoutAMeaning) {
  // 3 and 252 characters make the full 255. The name keeps "Sat" and 12 of the x, and the other
  // 240 are cut off.
  const std::string longName = "sat" + std::string(252, 'x');
  // The texts are owned strings because the last line is put together at run time; a view of that
  // temporary would dangle once the array is built.
  const struct {
    ElementMember member;
    std::string answer;
    std::string line;
  } cases[] = {
      {&ElementSet::epochTime, "24001.5", "Epoch Time: read as 24001.5 (answer cut at 255 characters)."},
      {&ElementSet::inclination, "51,6339",
       R"(Inclination: read as 51 (",6339" not used; answer cut at 255 characters).)"},
      {&ElementSet::eccentricity, "0006951",
       R"(Eccentricity: read as 6951 (expected 0 to below 1; "0006951" means .0006951; answer cut at 255 characters).)"},
      {&ElementSet::satelliteName, longName,
       R"(Satellite Name: read as "Satxxxxxxxxxxxx" (")" + std::string(240, 'x') +
           R"(" cut off; answer cut at 255 characters).)"},
  };
  for (const auto& c : cases) {
    // The flag decides, not the length: the short answers here get the reason too, after any
    // others.
    const std::optional<Doubt> doubt = DoubtAboutStored(FieldOf(c.member), c.answer, true);
    EXPECT_EQ(LineOf(doubt), c.line);
    // A missing doubt would pass this check as "no meaning", but the line before has then already
    // failed, since no expected line is empty.
    EXPECT_EQ(doubt ? doubt->meaning : std::nullopt, std::nullopt) << c.line;
  }
}

}  // namespace
}  // namespace orbwrite
