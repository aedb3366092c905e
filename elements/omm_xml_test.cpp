/*
 * Checks the XML reader on texts held in memory: which elements become keys, which line each
 * record is said to begin at, and the exact refusal for each kind of bad file. ReadXml gathers
 * records and refusal into one result, so that a case is a text and what should come of it. The
 * refusals include the parser's own messages, so a parser that words them otherwise fails these
 * tests.
 */
#include "elements/omm_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/omm_records_read.h"

namespace orbwrite {
namespace {

using Values = OmmValues;
using Read = OmmRead;

Read ReadXml(std::string_view bytes) { return ReadAllRecords(ReadOmmXml, bytes, "gp.xml"); }

// The keys of the three groups, in the order they stand, as text: entities and CDATA
// read, the blanks at the ends dropped, an empty element a key not given; the header,
// attributes and other groups are not keys.
TEST(OmmXmlTest, EachOmmIsARecordOfItsGroupsElements) {
  // The omm's id attribute holds a key's name as its value, to show that only the version
  // attribute is read. OBJECT_ID is empty and USER_DEFINED stands in a group that is not read, so
  // neither may appear below.
  const std::string bytes =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- two messages -->\n"
      "<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n"
      "  <header><ORIGINATOR>X</ORIGINATOR></header>\n"
      "  <body><segment>\n"
      "    <metadata><OBJECT_NAME> A &amp; B </OBJECT_NAME><OBJECT_ID/></metadata>\n"
      "    <data>\n"
      "      <meanElements><EPOCH>\n\t2024-01-01T00:00:00\n</EPOCH><ECCENTRICITY units=\"x\">.0001</ECCENTRICITY>"
      "</meanElements>\n"
      "      <tleParameters><BSTAR><![CDATA[-.22483E-4]]></BSTAR><NORAD_CAT_ID>00005</NORAD_CAT_ID></tleParameters>\n"
      "      <userDefinedParameters><USER_DEFINED parameter=\"A\">1</USER_DEFINED></userDefinedParameters>\n"
      "    </data>\n"
      "  </segment></body>\n"
      "</omm>\n"
      "<omm><body><segment><data><meanElements><MEAN_MOTION>15.5</MEAN_MOTION></meanElements></data>"
      "</segment></body></omm>\n"
      "</ndm>\n";
  const Read file = ReadXml(bytes);
  ASSERT_EQ(file.refusal, "");
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[0].where, "gp.xml:4");
  // The version comes first because the attribute is read before the groups. The zeros of "00005"
  // stay, since values are kept as text.
  EXPECT_EQ(file.records[0].values, (Values{{"CCSDS_OMM_VERS", "2.0"},
                                            {"OBJECT_NAME", "A & B"},
                                            {"EPOCH", "2024-01-01T00:00:00"},
                                            {"ECCENTRICITY", ".0001"},
                                            {"BSTAR", "-.22483E-4"},
                                            {"NORAD_CAT_ID", "00005"}}));
  EXPECT_EQ(file.records[1].where, "gp.xml:17");
  // Without a version attribute the record simply has no such key; unlike the KEY = value form,
  // XML does not need it to begin a record.
  EXPECT_EQ(file.records[1].values, (Values{{"MEAN_MOTION", "15.5"}}));

  // A single omm as the root is one record.
  const Read one = ReadXml("<omm><body><segment><metadata><OBJECT_ID>1958-002B</OBJECT_ID></metadata></segment></body></omm>");
  ASSERT_EQ(one.records.size(), 1u);
  EXPECT_EQ(one.records[0].values, (Values{{"OBJECT_ID", "1958-002B"}}));
}

TEST(OmmXmlTest, RefusesWhatIsNotAnOmmFileInOneLine) {
  // 100,000 elements of 4 bytes and the root's 11 make 400,011 bytes, which allow about 3.2
  // million bytes of nodes. That is some 32 bytes an element, less than a parser node takes, so
  // the limit is met during the parse. A much shorter text would fit in the least allowance of 1
  // MiB and not be refused.
  std::string manyElements = "<ndm>";
  for (int i = 0; i < 100000; ++i) manyElements += "<a/>";
  manyElements += "</ndm>";
  const struct {
    // A std::string, not a char pointer, so that the case with a NUL byte keeps its full length of
    // 13; a pointer would end the text at the NUL.
    std::string bytes;
    const char* refusal;
  } cases[] = {
      {"<ndm>\n<omm>\n</ndm>", "gp.xml:3: not XML: invalid closing tag name"},
      {"<ndm>\n<omm a=\"1>\n", "gp.xml:3: not XML: expected ' or \""},
      {"<ndm><omm>&bogus;</omm></ndm", "gp.xml:1: not XML: expected >"},
      {"<opm>\n</opm>", "gp.xml:1: the root element is opm, not ndm or omm"},
      {"<omm/>\n<omm/>", "gp.xml:2: a second root element"},
      {"<!-- nothing -->", "gp.xml: no root element"},
      {std::string("<omm>\n\0</omm>", 13), "gp.xml:2: a NUL byte, which XML does not hold"},
      {"<omm><body><segment><metadata><EPOCH>1</EPOCH></metadata>\n<data><meanElements><EPOCH>2</EPOCH>"
       "</meanElements></data></segment></body></omm>",
       "gp.xml:2: EPOCH stands twice in the record that begins at line 1"},
      {manyElements, "gp.xml: too many XML elements to be read within ten times the file's size"},
  };
  for (const auto& c : cases) {
    // Cut to 80 bytes, so that a failure of the largest case does not print all its elements.
    EXPECT_EQ(ReadXml(c.bytes).refusal, c.refusal) << c.bytes.substr(0, 80);
  }
}

}  // namespace
}  // namespace orbwrite
