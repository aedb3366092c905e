/*
 * Checks how StartFromOmm turns one OMM record into the two lines of an element set, the answers
 * to the prompts, and any refusal, warnings or unusable fields. The tests build their records with
 * Record, which changes a few keys of kVanguard, and compare lines, answers and messages as exact
 * text. ValueOf turns answers back into exact decimals, so the round trip is judged without
 * floating point. The numeric field indexes in the tables are positions in the answers, and the
 * same index finds a field's columns in kElementFields.
 */
#include "dialogue/omm_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "conversions/exact_decimal.h"
#include "dialogue/element_fields.h"

namespace orbwrite {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// The base that the cases change. Its values fit their columns without rounding, so a difference
// in a result comes from the changed keys alone.
const Values kVanguard = {
    {"OBJECT_NAME", "VANGUARD 1"},  {"OBJECT_ID", "1958-002B"},      {"EPOCH", "2020-10-13T04:52:48.472320"},
    {"MEAN_MOTION", "10.84869164"}, {"ECCENTRICITY", ".1845686"},    {"INCLINATION", "34.2443"},
    {"RA_OF_ASC_NODE", "225.5254"}, {"ARG_OF_PERICENTER", "162.2516"}, {"MEAN_ANOMALY", "205.2356"},
    {"EPHEMERIS_TYPE", "0"},        {"CLASSIFICATION_TYPE", "U"},    {"NORAD_CAT_ID", "5"},
    {"ELEMENT_SET_NO", "999"},      {"REV_AT_EPOCH", "22569"},       {"BSTAR", "-.22483E-4"},
    {"MEAN_MOTION_DOT", "-1.6E-7"}, {"MEAN_MOTION_DDOT", "0"},
};

// The record of kVanguard with some values replaced, added (a new key) or taken out
// (an empty text).
OmmRecord Record(const Values& changes = {}, const Values& base = kVanguard) {
  // The second member is the record's place, which the expected refusals and warnings begin with.
  OmmRecord record{{}, "gp.csv:3"};
  std::map<std::string, std::string> changed(changes.begin(), changes.end());
  for (const auto& [key, value] : base) {
    const auto change = changed.find(key);
    const std::string text = change == changed.end() ? value : change->second;
    // A change that was used is erased, so what remains after the loop are the keys the base
    // lacks, such as REF_FRAME.
    if (change != changed.end()) changed.erase(change);
    // An empty text leaves the key out altogether, which is how the tests make a missing key.
    if (!text.empty()) record.values.emplace_back(key, text);
  }
  // New keys come last, in the map's alphabetical order, and are added even when their text is
  // empty.
  for (const auto& [key, value] : changed) record.values.emplace_back(key, value);
  return record;
}

// The lines a careful writer makes of the values, check digits included; the values
// written in exponent form, rounded on their digits, carried into the next day and
// year, past the four-digit fields (Alpha-5, a revolution count that rolls over).
TEST(OmmAnswersTest, TheLinesAreTheValuesWrittenToTheirLastDigit) {
  const struct {
    Values changes;
    const char* title;
    const char* line1;
    const char* line2;
  } cases[] = {
      {{},
       "VANGUARD 1",
       "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998",
       "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164225697"},
      {{{"OBJECT_NAME", "STARLINK-30000 OF A LONG NAME"}, {"OBJECT_ID", "2023-001ABC"}, {"NORAD_CAT_ID", "148493"},
        {"EPOCH", "2023-12-31T23:59:59.999999Z"}, {"MEAN_MOTION_DOT", "-0.000123455"},
        {"MEAN_MOTION_DDOT", "-0.0000012345"}, {"BSTAR", "-0.00012345678"}, {"INCLINATION", "53"},
        {"RA_OF_ASC_NODE", "0"}, {"ECCENTRICITY", "0.0001"}, {"ARG_OF_PERICENTER", "359.99995"},
        {"MEAN_ANOMALY", "0.00004"}, {"MEAN_MOTION", "15.064"}, {"REV_AT_EPOCH", "12345"}},
       "STARLINK-30000 OF A LONG NAME",
       "1 E8493U 23001ABC 24001.00000000 -.00012346 -12345-5 -12346-3 0  9995",
       "2 E8493  53.0000   0.0000 0001000 360.0000   0.0000 15.06400000123455"},
      {{{"OBJECT_NAME", "SL-1 R/B"}, {"OBJECT_ID", "1957-001B"}, {"NORAD_CAT_ID", "00002"},
        {"EPOCH", "2024-02-28T23:59:59.99958"}, {"CLASSIFICATION_TYPE", "C"}, {"ELEMENT_SET_NO", "0"},
        {"REV_AT_EPOCH", "123456"}, {"BSTAR", "0.00018852"}, {"MEAN_MOTION_DOT", "1.6E-7"},
        {"MEAN_MOTION_DDOT", ""}, {"INCLINATION", "9.87654E1"}, {"RA_OF_ASC_NODE", "359.99994"},
        {"ECCENTRICITY", "1.2345678E-4"}, {"ARG_OF_PERICENTER", "0.00005"}, {"MEAN_ANOMALY", "180"},
        {"MEAN_MOTION", "1.0027380000005"}, {"EPHEMERIS_TYPE", "2"}},
       "SL-1 R/B",
       "1 00002C 57001B   24060.00000000  .00000016  00000-0  18852-3 2    06",
       "2 00002  98.7654 359.9999 0001235   0.0001 180.0000  1.00273800234568"},
  };
  for (const auto& c : cases) {
    const OmmStart start = StartFromOmm(Record(c.changes));
    EXPECT_EQ(start.refusal, "") << c.title;
    EXPECT_EQ(start.lines.title, c.title);
    EXPECT_EQ(start.lines.line1, c.line1) << c.title;
    EXPECT_EQ(start.lines.line2, c.line2) << c.title;
    // Rounding and rollover are silent: these cases must give neither a warning nor an unusable
    // field.
    EXPECT_TRUE(start.warnings.empty()) << c.title;
    for (const std::string& unusable : start.unusable) EXPECT_EQ(unusable, "") << c.title;
  }
}

// The answers are what the prompts take for the values the lines hold, the name whole.
TEST(OmmAnswersTest, TheAnswersTypeTheValuesTheLinesHold) {
  const OmmStart start = StartFromOmm(Record({{"OBJECT_NAME", "VANGUARD 1 AND A NAME OVER 15"}}));
  const std::array<std::string, kElementFieldCount> expected = {
      "VANGUARD 1 AND A NAME OVER 15", "00005", "58002B", "20287.20333880", "999", "34.2443", "225.5254",
      ".1845686", "162.2516", "205.2356", "10.84869164", "22569", "-.00000016", "00000-0", "-22483-4"};
  EXPECT_EQ(start.answers, expected);
}

// The value a number's answer types, read back digit for digit: a drag term's
// "-22483-4" is -.22483E-4.
ExactDecimal ValueOf(const std::string& answer, bool dragTerm) {
  std::string text = answer;
  if (dragTerm) {
    // The last sign starts the exponent, and the five characters before it are the digits;
    // whatever stands before those is the number's sign. In "-22483-4" the last sign is at index
    // 6, so the parts are "-", "22483" and "-4".
    const std::size_t exponent = text.find_last_of("+-");
    text = text.substr(0, exponent - 5) + "." + text.substr(exponent - 5, 5) + "E" + text.substr(exponent);
  }
  // The text must read as a number, since the result is used without a check.
  ExactDecimal value = *ReadExactDecimal(text);
  // Trailing zeros move into the exponent, so that equal values compare equal: 225.52540 and
  // 225.5254 both end as digits 2255254 with exponent -4.
  while (value.digits.ends_with('0')) {
    value.digits.pop_back();
    ++value.exponent;
  }
  // A zero has lost all its digits by now; the default value also drops its sign and exponent, so
  // every zero compares equal.
  if (value.digits.empty()) value = {};
  return value;
}

// Values of no more digits than their columns hold read back from the lines as they
// are, whatever form their text has.
TEST(OmmAnswersTest, EveryValueReadsBackFromItsColumnsToItsLastDigit) {
  // The same numbers in unlike forms: 1845686E-7 is .1845686, 2.2569E4 is 22569, and 123450 is
  // .12345E6, which a drag term's five digits hold in full.
  const Values values = {{"EPOCH", "2020-10-13T04:52:48.472320"}, {"ELEMENT_SET_NO", "0999"},
                         {"INCLINATION", "3.42443E1"},     {"RA_OF_ASC_NODE", "+225.52540"},
                         {"ECCENTRICITY", "1845686E-7"},    {"ARG_OF_PERICENTER", "162.2516"},
                         {"MEAN_ANOMALY", "0.0001"},        {"MEAN_MOTION", "10.84869164"},
                         {"REV_AT_EPOCH", "2.2569E4"},       {"MEAN_MOTION_DOT", "-1.6E-7"},
                         {"MEAN_MOTION_DDOT", "-0.00000000099999"}, {"BSTAR", "123450"}};
  const OmmStart start = StartFromOmm(Record(values));
  ASSERT_EQ(start.refusal, "");
  // EPOCH is left out because its text is a date, not a decimal number. A key added here must also
  // be in the values above, because the search below does not check that it found one.
  const std::map<std::string, std::size_t> fieldOfKey = {
      {"ELEMENT_SET_NO", 4}, {"INCLINATION", 5}, {"RA_OF_ASC_NODE", 6}, {"ECCENTRICITY", 7},
      {"ARG_OF_PERICENTER", 8}, {"MEAN_ANOMALY", 9}, {"MEAN_MOTION", 10}, {"REV_AT_EPOCH", 11},
      {"MEAN_MOTION_DOT", 12}, {"MEAN_MOTION_DDOT", 13}, {"BSTAR", 14}};
  for (const auto& [key, field] : fieldOfKey) {
    const auto given = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == key; });
    // The record's own text is in plain or E notation, so only the answer may need the drag term
    // reading.
    const ExactDecimal expected = ValueOf(given->second, false);
    const ExactDecimal read = ValueOf(start.answers[field], kElementFields[field].kind == FieldKind::kDragTerm);
    EXPECT_EQ(read.negative, expected.negative) << key << " " << start.answers[field];
    EXPECT_EQ(read.digits, expected.digits) << key << " " << start.answers[field];
    EXPECT_EQ(read.exponent, expected.exponent) << key << " " << start.answers[field];
  }
}

// A value its columns cannot hold must change before the set is written: the reason,
// and the value's own text as the answer.
TEST(OmmAnswersTest, AValueTheColumnsCannotHoldIsAnAnswerThatMustChange) {
  // Most of these overflow only once rounded: 0.999996E9 becomes 0.10000E10, whose exponent needs
  // two digits, and 0.99999995 becomes 1.0000000, with no column for the 1. Others are too wide as
  // they stand: -100.0000 takes nine characters where inclination has eight.
  const struct {
    Values changes;
    std::size_t field;
    const char* answer;
    const char* why;
  } cases[] = {
      {{{"NORAD_CAT_ID", "340000"}}, 1, "340000",
       "340000 is past 339999, the last catalogue number five columns hold: a five-digit stand-in number is needed"},
      {{{"BSTAR", "0.999996E9"}}, 14, "0.999996E9", "Overflow"},
      {{{"MEAN_MOTION_DDOT", "-1.5E10"}}, 13, "-1.5E10", "Overflow"},
      {{{"MEAN_MOTION_DOT", "0.999999995"}}, 12, "0.999999995", "Overflow"},
      {{{"ECCENTRICITY", "0.99999995"}}, 7, "0.99999995", "Overflow"},
      {{{"ECCENTRICITY", "-0.1"}}, 7, "-0.1", "Overflow"},
      {{{"MEAN_MOTION", "99.999999995"}}, 10, "99.999999995", "Overflow"},
      {{{"INCLINATION", "-100"}}, 5, "-100", "Overflow"},
      {{{"ELEMENT_SET_NO", "10000"}}, 4, "10000", "Overflow"},
      {{{"REV_AT_EPOCH", "-1"}}, 11, "-1", "Overflow"},
  };
  for (const auto& c : cases) {
    const OmmStart start = StartFromOmm(Record(c.changes));
    // An overflow is not a refusal: the record is still accepted, and only the field is marked.
    ASSERT_EQ(start.refusal, "") << c.answer;
    // The reason must be at the changed field and nowhere else, so one bad value does not spoil
    // its neighbours.
    for (std::size_t i = 0; i < kElementFieldCount; ++i) {
      EXPECT_EQ(start.unusable[i], i == c.field ? c.why : "") << c.answer << " field " << i;
    }
    EXPECT_EQ(start.answers[c.field], c.answer);
    // The unusable value's columns are left blank in the line. Columns count from 1 and string
    // positions from 0, hence the 1 taken off.
    const LineColumns& columns = kElementFields[c.field].inSet;
    const std::string& line = columns.line == 1 ? start.lines.line1 : start.lines.line2;
    EXPECT_EQ(line.substr(columns.first - 1, columns.width()), std::string(columns.width(), ' ')) << c.answer;
  }
  // Just inside: the largest values the columns hold.
  const OmmStart inside = StartFromOmm(Record({{"NORAD_CAT_ID", "339999"}, {"BSTAR", "0.999994E9"},
                                               {"MEAN_MOTION_DOT", "0.999999994"}, {"ECCENTRICITY", "0.99999994"}}));
  // Each value rounds down to the largest that fits: 0.999994E9 to 99999+9, and 0.999999994 to
  // .99999999.
  EXPECT_EQ(inside.lines.line1, "1 Z9999U 58002B   20287.20333880  .99999999  00000-0  99999+9 0  9992");
  // The first 33 characters end with the eccentricity, the last changed value on this line.
  EXPECT_EQ(inside.lines.line2.substr(0, 33), "2 Z9999  34.2443 225.5254 9999999");
}

// Too small for the exponents: written as zero, and a warning names the value; so is
// an ephemeris type 4, written as it stands.
TEST(OmmAnswersTest, ATooSmallDragTermAndTheSgp4XpTypeAreWarnings) {
  // BSTAR here would need the exponent -10, and the columns have one digit for it. Rounding comes
  // first, which is why -0.999995E-10 at the end of the test still fits: it rounds up to
  // 0.10000E-9.
  const OmmStart start = StartFromOmm(
      Record({{"BSTAR", "-0.99999E-10"}, {"MEAN_MOTION_DDOT", "1E-300"}, {"EPHEMERIS_TYPE", "4"},
              {"MEAN_ELEMENT_THEORY", "SGP4-XP"}}));
  EXPECT_EQ(start.refusal, "");
  // The zero loses the value's minus sign as well, which the check digit reflects.
  EXPECT_EQ(start.lines.line1, "1 00005U 58002B   20287.20333880 -.00000016  00000-0  00000-0 4  9998");
  // The order counts too: MEAN_MOTION_DDOT is warned of before BSTAR, although the record holds
  // them the other way round.
  const std::vector<std::string> warnings = {
      "gp.csv:3 (VANGUARD 1): EPHEMERIS_TYPE 4 (SGP4-XP) is written as 4: trackers that use SGP4 will predict "
      "this set wrongly",
      "gp.csv:3 (VANGUARD 1): MEAN_MOTION_DDOT \"1E-300\" is too small for the exponents of its columns: written as "
      "00000-0",
      "gp.csv:3 (VANGUARD 1): BSTAR \"-0.99999E-10\" is too small for the exponents of its columns: written as "
      "00000-0"};
  EXPECT_EQ(start.warnings, warnings);
  // The smallest that is not: 0.10000E-9.
  EXPECT_EQ(StartFromOmm(Record({{"BSTAR", "-0.999995E-10"}})).lines.line1.substr(53, 8), "-10000-9");
}

// A refusal gives the record's place, its name in parentheses, then the key, the value and the
// reason. The parentheses are missing when the name itself is absent or at fault. A line end in a
// value is shown escaped, which keeps the message on one line.
TEST(OmmAnswersTest, ARecordThatFailsItsChecksIsRefusedNamingTheKeyAndValue) {
  // E8493 is refused although the lines may hold that form: the record must give the catalogue
  // number in digits.
  const struct {
    Values changes;
    const char* refusal;
  } cases[] = {
      {{{"MEAN_MOTION", ""}}, "gp.csv:3 (VANGUARD 1): MEAN_MOTION is missing"},
      {{{"OBJECT_NAME", ""}}, "gp.csv:3: OBJECT_NAME is missing"},
      {{{"OBJECT_NAME", "VANGUARD\r\n 1"}},
       "gp.csv:3: OBJECT_NAME \"VANGUARD\\r\\n 1\" holds a line end: a title is one line"},
      {{{"BSTAR", "-.22483E-4x"}}, "gp.csv:3 (VANGUARD 1): BSTAR \"-.22483E-4x\" is not a number"},
      {{{"NORAD_CAT_ID", "E8493"}}, "gp.csv:3 (VANGUARD 1): NORAD_CAT_ID \"E8493\" is not a number"},
      {{{"MEAN_ELEMENT_THEORY", "DSST"}}, "gp.csv:3 (VANGUARD 1): MEAN_ELEMENT_THEORY \"DSST\" is not SGP4 or SGP4-XP"},
      {{{"REF_FRAME", "GCRF"}}, "gp.csv:3 (VANGUARD 1): REF_FRAME \"GCRF\" is not TEME"},
      {{{"TIME_SYSTEM", "TAI"}}, "gp.csv:3 (VANGUARD 1): TIME_SYSTEM \"TAI\" is not UTC"},
      {{{"CLASSIFICATION_TYPE", "X"}}, "gp.csv:3 (VANGUARD 1): CLASSIFICATION_TYPE \"X\" is not U, C or S"},
      {{{"EPHEMERIS_TYPE", "10"}}, "gp.csv:3 (VANGUARD 1): EPHEMERIS_TYPE \"10\" is not a digit from 0 to 9"},
      {{{"OBJECT_ID", "58002B"}},
       "gp.csv:3 (VANGUARD 1): OBJECT_ID \"58002B\" is not an international designation (1998-067A)"},
      {{{"EPOCH", "2057-01-01T00:00:00"}},
       "gp.csv:3 (VANGUARD 1): EPOCH \"2057-01-01T00:00:00\" is not a UTC date and time from 1957 to 2056 "
       "(2020-10-13T04:52:48.472320)"},
  };
  for (const auto& c : cases) EXPECT_EQ(StartFromOmm(Record(c.changes)).refusal, c.refusal);
  // The keys that may be missing, and the theories and frame the lines are for.
  for (const Values& accepted : std::vector<Values>{
           {{"CLASSIFICATION_TYPE", ""}, {"EPHEMERIS_TYPE", ""}, {"MEAN_MOTION_DDOT", ""}},
           {{"MEAN_ELEMENT_THEORY", "SGP4"}, {"REF_FRAME", "TEME"}, {"TIME_SYSTEM", "UTC"}}}) {
    const OmmStart start = StartFromOmm(Record(accepted));
    EXPECT_EQ(start.refusal, "");
    EXPECT_EQ(start.lines.line1, "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998");
  }
}

}  // namespace
}  // namespace orbwrite
