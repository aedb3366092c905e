/*
 * Checks that JSON objects come out as records holding each value's own text, and that other input
 * is refused with its place in the file. Refusals come from two sources: the parser's messages,
 * which carry a line and column of their own, and those of the record maker, which put the line
 * after the file name.
 */
#include "elements/omm_json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/omm_records_read.h"

namespace orbwrite {
namespace {

using Values = OmmValues;
using Read = OmmRead;

Read ReadJson(std::string_view bytes) { return ReadAllRecords(ReadOmmJson, bytes, "gp.json"); }

// Each value as the file writes it: numbers to their last digit (an integer's sign of
// zero too, and one past 64 bits), strings unescaped; null and "" are keys not given,
// and a key holding an object or an array is passed by with all it holds.
TEST(OmmJsonTest, EachObjectIsARecordOfItsValuesTexts) {
  // 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit integer holds, and
  // -0 as an integer would lose its sign; both show that the text is kept, not a value printed
  // again.
  const std::string bytes =
      "\xEF\xBB\xBF[\n"
      "  {\"NORAD_CAT_ID\": 5, \"MEAN_MOTION_DDOT\": -0, \"BSTAR\": -0.22483E-4, \"ECCENTRICITY\": 0.1845686000,\n"
      "   \"REV_AT_EPOCH\": 18446744073709551616, \"ELEMENT_SET_NO\": -12, \"INCLINATION\": 1e2,\n"
      "   \"DECAY_DATE\": null, \"COMMENT\": \"\", \"OBJECT_NAME\": \"A \\\"B\\\" \\u00e9\", \"FLAG\": true},\n"
      "  {\"NORAD_CAT_ID\": \"25544\", \"DECAY\": {\"EPOCH\": 1, \"X\": [2, {\"Y\": []}]}, \"TLE\": [\"1\"],\"MEAN_MOTION\":15.5}]";
  const Read file = ReadJson(bytes);
  ASSERT_EQ(file.refusal, "");
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[0].where, "gp.json:2");
  EXPECT_EQ(file.records[0].values, (Values{{"NORAD_CAT_ID", "5"},
                                            {"MEAN_MOTION_DDOT", "-0"},
                                            {"BSTAR", "-0.22483E-4"},
                                            {"ECCENTRICITY", "0.1845686000"},
                                            {"REV_AT_EPOCH", "18446744073709551616"},
                                            {"ELEMENT_SET_NO", "-12"},
                                            {"INCLINATION", "1e2"},
                                            {"OBJECT_NAME", "A \"B\" \xC3\xA9"},
                                            {"FLAG", "true"}}));
  EXPECT_EQ(file.records[1].where, "gp.json:5");
  // The EPOCH inside DECAY must not become the record's own, and MEAN_MOTION after the nested
  // values shows that reading resumes at the record's level.
  EXPECT_EQ(file.records[1].values, (Values{{"NORAD_CAT_ID", "25544"}, {"MEAN_MOTION", "15.5"}}));

  // One object is one record; an empty array none.
  const Read one = ReadJson("{\"EPOCH\":\"2024-01-01T00:00:00\"}");
  ASSERT_EQ(one.records.size(), 1u);
  EXPECT_EQ(one.records[0].values, (Values{{"EPOCH", "2024-01-01T00:00:00"}}));
  EXPECT_EQ(ReadJson(" [ ] ").records.size(), 0u);
}

TEST(OmmJsonTest, RefusesWhatIsNotAnArrayOfRecordsNamingTheLine) {
  // The "not JSON" cases hold the wording of nlohmann/json, less its bracketed prefix, so they
  // depend on the library's messages. In "{}, 5" the empty object is a record without values, and
  // only the 5 is refused.
  const struct {
    const char* bytes;
    const char* refusal;
  } cases[] = {
      {"[{\"EPOCH\": 1,}]",
       "gp.json: not JSON: parse error at line 1, column 14: syntax error while parsing object key - unexpected '}'; "
       "expected string literal"},
      {"[{\"EPOCH\": 1}] x",
       "gp.json: not JSON: parse error at line 1, column 16: syntax error while parsing value - invalid literal; "
       "last read: '1}] x'; expected end of input"},
      {"[{\"EPOCH\": 1", "gp.json: not JSON: parse error at line 1, column 13: syntax error while parsing object - "
                        "unexpected end of input; expected '}'"},
      {"[\n{\"EPOCH\": 1},\n{\"EPOCH\": 2,\n\"EPOCH\": 3}]",
       "gp.json:4: EPOCH stands twice in the record that begins at line 3"},
      {"[\n{}, 5]", "gp.json:2: an element of the array is not an object of a record's keys"},
      {"[[{}]]", "gp.json:1: an array inside the array of records"},
      {"\"EPOCH\"", "gp.json:1: not an array of orbit mean-elements records"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadJson(c.bytes).refusal, c.refusal) << c.bytes;
  }
}

}  // namespace
}  // namespace orbwrite
