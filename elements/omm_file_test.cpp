/*
 * Checks how a file's form is told from its first bytes and how one record is chosen among
 * several. The form cases pair the start of a file with whether that is all of it. The choice
 * cases run mostly against one shared list of records, on whose order and duplicates the expected
 * positions and messages depend. Refusals are compared word for word, so a change of wording in
 * the chooser shows here.
 */
#include "elements/omm_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbwrite {
namespace {

TEST(OmmFileTest, TheFormIsKnownByTheFirstLineThatIsNotBlank) {
  // An empty optional and kNone are different answers: an empty start is kNone when the file is
  // whole, and undecided when more bytes may come.
  const struct {
    const char* start;
    bool wholeFile;
    std::optional<OmmForm> form;
  } cases[] = {
      {"CCSDS_OMM_VERS = 2.0\n", false, OmmForm::kKvn},
      {"\xEF\xBB\xBF\r\n  \nCCSDS_OMM_VERS=3.0", true, OmmForm::kKvn},
      {"OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION\r\n", false, OmmForm::kCsv},
      {"\"NORAD_CAT_ID\",SOMETHING,\"EPOCH\"\n", false, OmmForm::kCsv},
      {"EPOCH,SEMIMAJOR_AXIS\n", false, OmmForm::kNone},   // one key the program reads: not enough
      {"ISS (ZARYA)\n1 25544U 98067A ...", false, OmmForm::kNone},
      {"1 25544U 98067A   24001.50000000 ...\n", false, OmmForm::kNone},
      {"CCSDS_OMM_VERSION = 2\n", false, OmmForm::kNone},
      // JSON and XML by their first byte that is not blank, before their line is whole.
      {"\xEF\xBB\xBF\r\n [{\"OBJECT_NAME\"", false, OmmForm::kJson},
      {"\t{", false, OmmForm::kJson},
      {"\n<?xml version=\"1.0\"?>", false, OmmForm::kXml},
      {"<ndm>", true, OmmForm::kXml},
      {"VANGUARD [1]\n", true, OmmForm::kNone},
      {"", true, OmmForm::kNone},
      {"\n\n", true, OmmForm::kNone},
      // The first line not yet whole: more bytes are needed.
      {"\n\nCCSDS_OMM_VE", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(OmmFormOfStart(c.start, c.wholeFile), c.form) << c.start;
}

// The position is given by hand, as no reader runs here; it is what tells two otherwise equal
// records apart.
OmmRecord Record(const char* number, const char* id, const char* name, const char* where) {
  return {{{"NORAD_CAT_ID", number}, {"OBJECT_ID", id}, {"OBJECT_NAME", name}}, where};
}

// The tests index into this list and count it: entries 1 and 5 differ only in their position, and
// NOAA 20 is both a whole name and the start of another.
const std::vector<OmmRecord> kRecords = {
    Record("5", "1958-002B", "VANGUARD 1", "gp.csv:2"),
    Record("25544", "1998-067A", "ISS (ZARYA)", "gp.csv:3"),
    Record("148493", "2023-001ABC", "STARLINK-30000", "gp.csv:4"),
    Record("43013", "2017-049A", "NOAA 20", "gp.csv:5"),
    Record("43014", "2017-049B", "NOAA 20 DEB", "gp.csv:6"),
    Record("25544", "1998-067A", "ISS (ZARYA)", "gp.csv:7"),
};

// --sat by NORAD_CAT_ID (digits, Alpha-5, with the classification letter), by
// OBJECT_ID (or as the designation) and by OBJECT_NAME (whole, or its start).
TEST(OmmFileTest, SatChoosesByEachKey) {
  // E8493 is 148493 in Alpha-5, where E stands for 14. STARLINK is no record's whole name, so it
  // chooses by the start of one and leaves a note.
  const struct {
    const char* sat;
    std::size_t index;
    const char* note = "";
    const char* warning = "";
  } cases[] = {
      {"5", 0},
      {"00005U", 0},
      {"E8493", 2},
      {"148493", 2},
      {"1958-002B", 0},
      {"58002B", 0},
      {"23001abc", 2},
      {"vanguard 1", 0},
      {"STARLINK", 2, "--sat STARLINK: chose 148493 2023-001ABC STARLINK-30000"},
      {"NOAA 20", 3},   // the whole name wins over the start of another
      {"25544", 1, "", "gp.csv:7: another record of NORAD_CAT_ID 25544 is not used"},
  };
  for (const auto& c : cases) {
    const ChosenRecord chosen = ChooseOmmRecord(kRecords, c.sat, "gp.csv");
    EXPECT_EQ(chosen.refusal, "") << c.sat;
    // Ends the test on a failure, since the next check reads through the optional.
    ASSERT_TRUE(chosen.record) << c.sat;
    EXPECT_EQ(chosen.record->where, kRecords[c.index].where) << c.sat;
    EXPECT_EQ(chosen.note, c.note) << c.sat;
    EXPECT_EQ(chosen.warning, c.warning) << c.sat;
  }
  // One record: no --sat needed.
  EXPECT_EQ(ChooseOmmRecord({kRecords[1]}, "", "gp.csv").record->where, kRecords[1].where);
}

TEST(OmmFileTest, AChoiceThatIsNotOneRecordIsRefusedWithTheList) {
  // Six matches give five listed and one more. ISS (ZARYA) is refused although both records carry
  // the same number, because only a --sat that is itself a number lets the first record win.
  const struct {
    std::vector<OmmRecord> records;
    const char* sat;
    const char* refusal;
  } cases[] = {
      {kRecords, "",
       "gp.csv holds 6 records: choose one with --sat NUMBER, --sat 1998-067A or --sat NAME\n"
       "  5 1958-002B VANGUARD 1\n  25544 1998-067A ISS (ZARYA)\n  148493 2023-001ABC STARLINK-30000\n"
       "  43013 2017-049A NOAA 20\n  43014 2017-049B NOAA 20 DEB\n  and 1 more"},
      {kRecords, "ISS (ZARYA)",
       "2 records in gp.csv are named ISS (ZARYA): choose one with --sat NUMBER\n"
       "  25544 1998-067A ISS (ZARYA)\n  25544 1998-067A ISS (ZARYA)"},
      {kRecords, "NOAA", "2 records in gp.csv have names that start with NOAA: choose one with --sat NUMBER\n"
                         "  43013 2017-049A NOAA 20\n  43014 2017-049B NOAA 20 DEB"},
      {kRecords, "12345", "gp.csv holds no record of NORAD_CAT_ID 12345"},
      {kRecords, "1998-067B", "gp.csv holds no record named 1998-067B"},
      {{}, "", "gp.csv holds no record"},
  };
  for (const auto& c : cases) {
    const ChosenRecord chosen = ChooseOmmRecord(c.records, c.sat, "gp.csv");
    EXPECT_EQ(chosen.refusal, c.refusal) << c.sat;
    EXPECT_FALSE(chosen.record) << c.sat;
    // Records without a match must leave noneInFile false, so that a caller can tell this from a
    // file that holds none.
    EXPECT_EQ(chosen.noneInFile, c.records.empty()) << c.sat;
  }
}

}  // namespace
}  // namespace orbwrite
