/*
 * Checks the CSV reader at two levels. Single rows go straight through the row splitter, where the
 * fields, the bytes used and the line ends are compared. Whole files go through the record reader
 * under the name gp.csv, so expected positions read gp.csv:N.
 */
#include "elements/omm_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/omm_records_read.h"

namespace orbwrite {
namespace {

using Values = OmmValues;
using Read = OmmRead;

Read ReadCsv(std::string_view bytes) { return ReadAllRecords(ReadOmmCsv, bytes, "gp.csv"); }

TEST(OmmCsvTest, ReadsRowsAsRfc4180QuotesThem) {
  // The bytes used include quotes and the line end: a,b,c with CR LF takes 5 + 2 = 7, and the text
  // after it is left alone. A line end inside quotes counts too, so the two-line field and the LF
  // closing its row give 2.
  const struct {
    const char* bytes;
    std::vector<std::string> fields;
    std::size_t used;
    std::size_t lines;
  } cases[] = {
      {"a,b,c\r\nnext", {"a", "b", "c"}, 7, 1},
      {"a,b\nnext", {"a", "b"}, 4, 1},
      {" a , b ", {"a", "b"}, 7, 0},
      {"\"ISS (ZARYA), the station\",1", {"ISS (ZARYA), the station", "1"}, 28, 0},
      {"\"say \"\"hi\"\"\",\"\"", {"say \"hi\"", ""}, 15, 0},
      {"\"two\nlines\",x\n", {"two\nlines", "x"}, 14, 2},
      {"\" kept \" ,", {" kept ", ""}, 10, 0},
      {",,", {"", "", ""}, 2, 0},
  };
  for (const auto& c : cases) {
    const CsvRow row = ReadCsvRow(c.bytes);
    EXPECT_EQ(row.refusal, "") << c.bytes;
    EXPECT_EQ(row.fields, c.fields) << c.bytes;
    EXPECT_EQ(row.used, c.used) << c.bytes;
    EXPECT_EQ(row.lines, c.lines) << c.bytes;
  }
  // In order: no closing quote, text after a closing quote, a quote within an unquoted field.
  for (const char* bytes : {"\"never closed", "\"closed\"x,", "a\"b\",c"}) {
    EXPECT_NE(ReadCsvRow(bytes).refusal, "") << bytes;
  }
}

// The columns in any order, a quoted name with a comma and a line end in it, blank
// lines, and an empty field that is a key not given.
TEST(OmmCsvTest, EachRowIsARecordOfTheHeadersKeys) {
  const std::string bytes =
      "\xEF\xBB\xBF"
      "NORAD_CAT_ID,OBJECT_NAME,BSTAR\r\n"
      "5,VANGUARD 1,-.22483E-4\r\n"
      "\r\n"
      "25544,\"ISS (ZARYA),\r\nthe station\",\r\n"
      "99999,X,1E-5";
  const Read file = ReadCsv(bytes);
  ASSERT_EQ(file.refusal, "");
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_EQ(file.records[0].where, "gp.csv:2");
  EXPECT_EQ(file.records[0].values,
            (Values{{"NORAD_CAT_ID", "5"}, {"OBJECT_NAME", "VANGUARD 1"}, {"BSTAR", "-.22483E-4"}}));
  EXPECT_EQ(file.records[1].where, "gp.csv:4");
  EXPECT_EQ(file.records[1].values, (Values{{"NORAD_CAT_ID", "25544"}, {"OBJECT_NAME", "ISS (ZARYA),\r\nthe station"}}));
  EXPECT_EQ(file.records[2].where, "gp.csv:6");
}

TEST(OmmCsvTest, RefusesARowThatDoesNotFitTheHeaderNamingItsLine) {
  const struct {
    const char* bytes;
    const char* refusal;
  } cases[] = {
      {"EPOCH,BSTAR\n1,2\n1,2,3\n", "gp.csv:3: 3 fields, but the header names 2 columns"},
      {"EPOCH,BSTAR\n1\n", "gp.csv:2: 1 field, but the header names 2 columns"},
      {"EPOCH,BSTAR,EPOCH\n", "gp.csv:1: the header names EPOCH twice"},
      {"EPOCH,,BSTAR\n", "gp.csv:1: a column of the header has no name"},
      {"EPOCH,BSTAR\n\"a\nb\",1\n\"open,2\n", "gp.csv:4: a quoted field is never closed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadCsv(c.bytes).refusal, c.refusal) << c.bytes;
  }
}

}  // namespace
}  // namespace orbwrite
