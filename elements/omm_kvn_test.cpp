/*
 * Feeds whole messages from memory to the KEY = value reader and compares the records it hands
 * over, or its refusal, with what is expected. Both tests go through ReadKvn, whose "gp.txt"
 * serves only as the name in `where` and in refusals.
 */
#include "elements/omm_kvn.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/omm_records_read.h"

namespace orbwrite {
namespace {

using Values = OmmValues;
using Read = OmmRead;

Read ReadKvn(std::string_view bytes) { return ReadAllRecords(ReadOmmKvn, bytes, "gp.txt"); }

// Two messages one after the other, with comments, units, blanks, CR LF and LF.
TEST(OmmKvnTest, EachMessageFromItsVersionLineIsARecord) {
  // The byte-order mark is a literal of its own: the C after \xBF is a hex digit and would be
  // taken into the escape.
  const std::string bytes =
      "\xEF\xBB\xBF"
      "CCSDS_OMM_VERS = 2.0\r\n"
      "COMMENT GENERATED VIA SPACE-TRACK.ORG API\r\n"
      "OBJECT_NAME          = VANGUARD 1\r\n"
      "OBJECT_ID = 1958-002B\r\n"
      "\r\n"
      "MEAN_MOTION = 10.84869164 [rev/day]\r\n"
      "USER_DEFINED_NOTE =\r\n"
      "CCSDS_OMM_VERS = 2.0\n"
      "  OBJECT_NAME = ISS (ZARYA)  \n"
      "COMMENT\n"
      "BSTAR=-.22483E-4";
  const Read file = ReadKvn(bytes);
  // ASSERT, since the records are indexed below and a failed read may have none.
  ASSERT_EQ(file.refusal, "");
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[0].where, "gp.txt:1");
  EXPECT_EQ(file.records[0].values, (Values{{"CCSDS_OMM_VERS", "2.0"},
                                            {"OBJECT_NAME", "VANGUARD 1"},
                                            {"OBJECT_ID", "1958-002B"},
                                            {"MEAN_MOTION", "10.84869164"}}));
  // Skipped lines still count: the comment, the blank line and the key without a value put the
  // second version line at 8.
  EXPECT_EQ(file.records[1].where, "gp.txt:8");
  // BSTAR comes from a last line with no line end.
  EXPECT_EQ(file.records[1].values,
            (Values{{"CCSDS_OMM_VERS", "2.0"}, {"OBJECT_NAME", "ISS (ZARYA)"}, {"BSTAR", "-.22483E-4"}}));
}

TEST(OmmKvnTest, RefusesALineOfAnythingElseNamingIt) {
  const struct {
    const char* bytes;
    const char* refusal;
  } cases[] = {
      {"CCSDS_OMM_VERS = 2.0\nOBJECT_NAME VANGUARD 1\n",
       "gp.txt:2: not a KEY = value line of an orbit mean-elements message"},
      {"CCSDS_OMM_VERS = 2.0\nobject_name = x\n", "gp.txt:2: not a KEY = value line of an orbit mean-elements message"},
      {"CCSDS_OMM_VERS = 2.0\n= 5\n", "gp.txt:2: not a KEY = value line of an orbit mean-elements message"},
      {"OBJECT_NAME = X\nCCSDS_OMM_VERS = 2.0\n", "gp.txt:1: OBJECT_NAME comes before the CCSDS_OMM_VERS line of its record"},
      {"CCSDS_OMM_VERS = 2.0\nEPOCH = 1\n\nEPOCH = 2\n", "gp.txt:4: EPOCH stands twice in the record that begins at line 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadKvn(c.bytes).refusal, c.refusal) << c.bytes;
  }
}

}  // namespace
}  // namespace orbwrite
