// Whole runs that start from an orbit mean-elements record (--from a CSV, KEY = value,
// JSON or XML file of records, --sat) on a file system in memory: the set written is what a
// careful writer makes of the record's values, and a record the lines cannot be made
// of is refused before the dialogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogue/element_fields.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

constexpr const char* kHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
    "EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,"
    "MEAN_MOTION_DDOT\r\n";
constexpr const char* kVanguardRow =
    "VANGUARD 1,1958-002B,2020-10-13T04:52:48.472320,10.84869164,.1845686,34.2443,225.5254,162.2516,205.2356,0,U,"
    "5,999,22569,-.22483E-4,-1.6E-7,0\r\n";
constexpr const char* kStarlinkRow =
    "\"STARLINK-30000, A LONG NAME\",2023-001ABC,2023-12-31T23:59:59.999999Z,15.064,0.0001,53,0,359.99995,0.00004,0,"
    "U,148493,999,12345,-0.00012345678,-0.000123455,-0.0000012345\r\n";

const std::vector<std::string> kVanguardLines = {
    "VANGUARD 1", "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998",
    "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164225697"};
const std::vector<std::string> kStarlinkLines = {
    "STARLINK-30000, A LONG NAME", "1 E8493U 23001ABC 24001.00000000 -.00012346 -12345-5 -12346-3 0  9995",
    "2 E8493  53.0000   0.0000 0001000 360.0000   0.0000 15.06400000123455"};

// The same two records as KEY = value messages, with a comment, units and LF ends.
constexpr const char* kKvn =
    "CCSDS_OMM_VERS = 2.0\n"
    "COMMENT one message per satellite\n"
    "OBJECT_NAME = STARLINK-30000, A LONG NAME\nOBJECT_ID = 2023-001ABC\nCENTER_NAME = EARTH\nREF_FRAME = TEME\n"
    "TIME_SYSTEM = UTC\nMEAN_ELEMENT_THEORY = SGP4\nEPOCH = 2023-12-31T23:59:59.999999Z\n"
    "MEAN_MOTION = 15.064 [rev/day]\nECCENTRICITY = 0.0001\nINCLINATION = 53 [deg]\nRA_OF_ASC_NODE = 0\n"
    "ARG_OF_PERICENTER = 359.99995\nMEAN_ANOMALY = 0.00004\nEPHEMERIS_TYPE = 0\nCLASSIFICATION_TYPE = U\n"
    "NORAD_CAT_ID = 148493\nELEMENT_SET_NO = 999\nREV_AT_EPOCH = 12345\nBSTAR = -0.00012345678\n"
    "MEAN_MOTION_DOT = -0.000123455\nMEAN_MOTION_DDOT = -0.0000012345\n"
    "\n"
    "CCSDS_OMM_VERS = 2.0\n"
    "OBJECT_NAME = VANGUARD 1\nOBJECT_ID = 1958-002B\nEPOCH = 2020-10-13T04:52:48.472320\n"
    "MEAN_MOTION = 10.84869164\nECCENTRICITY = .1845686\nINCLINATION = 34.2443\nRA_OF_ASC_NODE = 225.5254\n"
    "ARG_OF_PERICENTER = 162.2516\nMEAN_ANOMALY = 205.2356\nNORAD_CAT_ID = 5\nELEMENT_SET_NO = 999\n"
    "REV_AT_EPOCH = 22569\nBSTAR = -.22483E-4\nMEAN_MOTION_DOT = -1.6E-7\n";

// The same two records in JSON, their values as numbers (with keys the program does
// not read, and a null) and as strings.
constexpr const char* kJsonNumbers =
    "[{\"OBJECT_NAME\":\"STARLINK-30000, A LONG NAME\",\"OBJECT_ID\":\"2023-001ABC\","
    "\"EPOCH\":\"2023-12-31T23:59:59.999999Z\",\"MEAN_MOTION\":15.064,\"ECCENTRICITY\":0.0001,\"INCLINATION\":53,"
    "\"RA_OF_ASC_NODE\":0,\"ARG_OF_PERICENTER\":359.99995,\"MEAN_ANOMALY\":0.00004,\"EPHEMERIS_TYPE\":0,"
    "\"CLASSIFICATION_TYPE\":\"U\",\"NORAD_CAT_ID\":148493,\"ELEMENT_SET_NO\":999,\"REV_AT_EPOCH\":12345,"
    "\"BSTAR\":-0.00012345678,\"MEAN_MOTION_DOT\":-0.000123455,\"MEAN_MOTION_DDOT\":-0.0000012345},\n"
    " {\"OBJECT_NAME\":\"VANGUARD 1\",\"OBJECT_ID\":\"1958-002B\",\"EPOCH\":\"2020-10-13T04:52:48.472320\","
    "\"MEAN_MOTION\":10.84869164,\"ECCENTRICITY\":0.1845686,\"INCLINATION\":34.2443,\"RA_OF_ASC_NODE\":225.5254,"
    "\"ARG_OF_PERICENTER\":162.2516,\"MEAN_ANOMALY\":205.2356,\"NORAD_CAT_ID\":5,\"ELEMENT_SET_NO\":999,"
    "\"REV_AT_EPOCH\":22569,\"BSTAR\":-0.22483E-4,\"MEAN_MOTION_DOT\":-1.6e-7,\"MEAN_MOTION_DDOT\":0,"
    "\"SEMIMAJOR_AXIS\":8620.55,\"DECAY_DATE\":null,"
    "\"TLE_LINE1\":\"1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998\"}]\n";
constexpr const char* kJsonStrings =
    "[\n  {\n    \"CCSDS_OMM_VERS\": \"2.0\",\n    \"OBJECT_NAME\": \"VANGUARD 1\",\n    \"OBJECT_ID\": \"1958-002B\",\n"
    "    \"EPOCH\": \"2020-10-13T04:52:48.472320\",\n    \"MEAN_MOTION\": \"10.84869164\",\n"
    "    \"ECCENTRICITY\": \".1845686\",\n    \"INCLINATION\": \"34.2443\",\n    \"RA_OF_ASC_NODE\": \"225.5254\",\n"
    "    \"ARG_OF_PERICENTER\": \"162.2516\",\n    \"MEAN_ANOMALY\": \"205.2356\",\n    \"EPHEMERIS_TYPE\": \"0\",\n"
    "    \"CLASSIFICATION_TYPE\": \"U\",\n    \"NORAD_CAT_ID\": \"5\",\n    \"ELEMENT_SET_NO\": \"999\",\n"
    "    \"REV_AT_EPOCH\": \"22569\",\n    \"BSTAR\": \"-.22483E-4\",\n    \"MEAN_MOTION_DOT\": \"-1.6E-7\",\n"
    "    \"MEAN_MOTION_DDOT\": \"0\",\n    \"SEMIMAJOR_AXIS\": \"8620.550\",\n"
    "    \"TLE_LINE2\": \"2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164225697\"\n  }\n]\n";

// The same records in XML: both in an ndm, and VANGUARD 1 as a single omm.
constexpr const char* kVanguardOmm =
    "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n"
    "  <header><CREATION_DATE>2020-10-14T00:00:00</CREATION_DATE><ORIGINATOR>18 SPCS</ORIGINATOR></header>\n"
    "  <body><segment>\n"
    "    <metadata><OBJECT_NAME>VANGUARD 1</OBJECT_NAME><OBJECT_ID>1958-002B</OBJECT_ID>"
    "<CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM>"
    "<MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY></metadata>\n"
    "    <data>\n"
    "      <meanElements><EPOCH>2020-10-13T04:52:48.472320</EPOCH><MEAN_MOTION>10.84869164</MEAN_MOTION>"
    "<ECCENTRICITY>.1845686</ECCENTRICITY><INCLINATION>34.2443</INCLINATION>"
    "<RA_OF_ASC_NODE>225.5254</RA_OF_ASC_NODE><ARG_OF_PERICENTER>162.2516</ARG_OF_PERICENTER>"
    "<MEAN_ANOMALY>205.2356</MEAN_ANOMALY></meanElements>\n"
    "      <tleParameters><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE>"
    "<NORAD_CAT_ID>5</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO><REV_AT_EPOCH>22569</REV_AT_EPOCH>"
    "<BSTAR>-.22483E-4</BSTAR><MEAN_MOTION_DOT>-1.6E-7</MEAN_MOTION_DOT>"
    "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT></tleParameters>\n"
    "      <userDefinedParameters><USER_DEFINED parameter=\"SEMIMAJOR_AXIS\">8620.55</USER_DEFINED>"
    "</userDefinedParameters>\n"
    "    </data>\n"
    "  </segment></body>\n"
    "</omm>\n";
constexpr const char* kStarlinkOmm =
    "<omm version=\"2.0\"><body><segment>"
    "<metadata><OBJECT_NAME>STARLINK-30000, A LONG NAME</OBJECT_NAME><OBJECT_ID>2023-001ABC</OBJECT_ID></metadata>"
    "<data><meanElements><EPOCH>2023-12-31T23:59:59.999999Z</EPOCH><MEAN_MOTION>15.064</MEAN_MOTION>"
    "<ECCENTRICITY>0.0001</ECCENTRICITY><INCLINATION>53</INCLINATION><RA_OF_ASC_NODE>0</RA_OF_ASC_NODE>"
    "<ARG_OF_PERICENTER>359.99995</ARG_OF_PERICENTER><MEAN_ANOMALY>0.00004</MEAN_ANOMALY></meanElements>"
    "<tleParameters><NORAD_CAT_ID>148493</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO>"
    "<REV_AT_EPOCH>12345</REV_AT_EPOCH><BSTAR>-0.00012345678</BSTAR><MEAN_MOTION_DOT>-0.000123455</MEAN_MOTION_DOT>"
    "<MEAN_MOTION_DDOT>-0.0000012345</MEAN_MOTION_DDOT></tleParameters></data></segment></body></omm>\n";

std::string Csv(const std::vector<std::string>& rows) {
  std::string bytes = kHeader;
  for (const std::string& row : rows) bytes += row;
  return bytes;
}

// The VANGUARD 1 row with one field (by its place in the header) replaced.
std::string VanguardWith(std::size_t column, const std::string& value) {
  std::vector<std::string> fields;
  std::string row = kVanguardRow;
  row.resize(row.size() - 2);
  for (std::size_t at = 0;;) {
    const std::size_t comma = row.find(',', at);
    fields.push_back(row.substr(at, comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  fields[column] = value;
  std::string changed;
  for (const std::string& field : fields) changed += (changed.empty() ? "" : ",") + field;
  return changed + "\r\n";
}

std::string Written(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Redirected answers: each empty (kept), but `field`'s.
std::string Answers(std::size_t field = kElementFieldCount, const std::string& answer = "") {
  std::string keys;
  for (std::size_t i = 0; i < kElementFieldCount; ++i) keys += (i == field ? answer : "") + "\r";
  return keys;
}

class OmmStartRunTest : public ::testing::Test {
 protected:
  int Run(Platform& platform, const std::string& from, const std::string& sat, bool strict = false,
          const std::string& output = "out.tle") {
    RunOptions options{from, sat, false, output};
    if (sat.empty()) options.sat.reset();
    options.strict = strict;
    return RunProgram(platform, folder_, files_, options);
  }

  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
};

// Every answer kept: the lines of the record's values, byte for byte, whatever the
// file's name, in either form, chosen by each key.
TEST_F(OmmStartRunTest, EveryAnswerKeptWritesTheRecordsLines) {
  const struct {
    const char* file;
    std::string bytes;
    const char* sat;
    std::vector<std::string> lines;
  } cases[] = {
      {"x.csv", Csv({kStarlinkRow, kVanguardRow}), "5", kVanguardLines},
      {"x.csv", Csv({kStarlinkRow, kVanguardRow}), "E8493", kStarlinkLines},
      {"x.csv", Csv({kStarlinkRow, kVanguardRow}), "2023-001ABC", kStarlinkLines},
      {"x.csv", Csv({kStarlinkRow, kVanguardRow}), "58002B", kVanguardLines},
      {"x.csv", Csv({kStarlinkRow, kVanguardRow}), "Vanguard 1", kVanguardLines},
      {"gp.tle", kKvn, "148493", kStarlinkLines},
      {"gp.tle", kKvn, "1958-002B", kVanguardLines},
      {"one", Csv({kVanguardRow}), "", kVanguardLines},
      {"x.json", kJsonNumbers, "5", kVanguardLines},
      {"x.json", kJsonNumbers, "STARLINK-30000, A LONG NAME", kStarlinkLines},
      {"gp.txt", kJsonStrings, "", kVanguardLines},
      {"x.xml", std::string("<?xml version=\"1.0\"?>\n<ndm>\n") + kStarlinkOmm + kVanguardOmm + "</ndm>\n", "5",
       kVanguardLines},
      {"x.xml", std::string("<ndm>") + kStarlinkOmm + kVanguardOmm + "</ndm>", "148493", kStarlinkLines},
      {"x.json", std::string("\xEF\xBB\xBF\r\n") + kVanguardOmm, "", kVanguardLines},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " --sat " + c.sat);
    files_.PutFile(c.file, c.bytes);
    ScriptedPlatform platform(Answers());
    const std::string output = "out" + std::to_string(++run) + ".tle";
    EXPECT_EQ(Run(platform, c.file, c.sat, false, output), 0);
    EXPECT_EQ(platform.errorOutput, "");
    EXPECT_EQ(files_.ReadFile(output), Written(c.lines));
    EXPECT_EQ(files_.ReadFile(c.file), c.bytes);
    // The summary shows the name whole, as it is written.
    EXPECT_NE(platform.output.find(SummaryLabel(kElementFields[0]) + c.lines[0] + "\r\n"), std::string::npos);
  }
}

// A changed answer changes only its field's columns and the check digit; the kept
// fields stay the record's.
TEST_F(OmmStartRunTest, AChangedAnswerIsWrittenAmongTheRecordsValues) {
  files_.PutFile("x.csv", Csv({kVanguardRow}));
  ScriptedPlatform platform(Answers(3, "20288.5"));
  EXPECT_EQ(Run(platform, "x.csv", ""), 0);
  EXPECT_EQ(files_.ReadFile("out.tle"),
            Written({"VANGUARD 1", "1 00005U 58002B   20288.50000000 -.00000016  00000-0 -22483-4 0  9997",
                     kVanguardLines[2]}));
}

// Refused before the dialogue: one line on the standard error, nothing shown, no file.
TEST_F(OmmStartRunTest, ARecordThatCannotBeASetIsRefusedBeforeTheDialogue) {
  const struct {
    std::string bytes;
    const char* sat;
    int status;
    const char* error;
  } cases[] = {
      {Csv({VanguardWith(14, "-.22483F-4")}), "", 255,
       "orbwrite: x.csv:2 (VANGUARD 1): BSTAR \"-.22483F-4\" is not a number\n"},
      {Csv({kStarlinkRow, VanguardWith(2, "")}), "5", 255, "orbwrite: x.csv:3 (VANGUARD 1): EPOCH is missing\n"},
      {std::string(kKvn) + "REF_FRAME = GCRF\n", "5", 255,
       "orbwrite: x.csv:25 (VANGUARD 1): REF_FRAME \"GCRF\" is not TEME\n"},
      {Csv({kStarlinkRow, kVanguardRow}), "", 2,
       "orbwrite: x.csv holds 2 records: choose one with --sat NUMBER, --sat 1998-067A or --sat NAME\n"
       "  148493 2023-001ABC STARLINK-30000, A LONG NAME\n  5 1958-002B VANGUARD 1\n"},
      {Csv({kVanguardRow}), "25544", 2, "orbwrite: x.csv holds no record of NORAD_CAT_ID 25544\n"},
      {Csv({kVanguardRow}) + "ISS,1998-067A\r\n", "", 255,
       "orbwrite: x.csv:3: 2 fields, but the header names 17 columns\n"},
      {[] {
         std::string bytes = kJsonStrings;
         return bytes.replace(bytes.find("-.22483E-4"), 10, "-.2x");
       }(),
       "", 255, "orbwrite: x.csv:2 (VANGUARD 1): BSTAR \"-.2x\" is not a number\n"},
      {std::string(kJsonNumbers).substr(0, 40), "5", 255,
       "orbwrite: x.csv: not JSON: parse error at line 1, column 41: syntax error while parsing value - "
       "invalid string: missing closing quote; last read: '\"STARLINK-30000, A LONG '\n"},
      {std::string(kVanguardOmm).substr(0, 300), "", 255, "orbwrite: x.csv:4: not XML: invalid closing tag name\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    files_.PutFile("x.csv", c.bytes);
    ScriptedPlatform platform(Answers());
    EXPECT_EQ(Run(platform, "x.csv", c.sat), c.status);
    EXPECT_EQ(platform.errorOutput, c.error);
    EXPECT_EQ(platform.output, "");
    EXPECT_FALSE(files_.Exists("out.tle"));
  }
}

// A catalogue number past the last Alpha-5 one must change: redirected, kept, the run
// ends before any file is touched; a number given in its place is written.
TEST_F(OmmStartRunTest, ANumberPastAlpha5MustBeGivenAStandIn) {
  files_.PutFile("x.csv", Csv({VanguardWith(11, "400000")}));
  const std::string why =
      "400000 is past 339999, the last catalogue number five columns hold: a five-digit stand-in number is needed";
  ScriptedPlatform kept(Answers());
  EXPECT_EQ(Run(kept, "x.csv", ""), 255);
  EXPECT_EQ(kept.errorOutput, "orbwrite: NORAD Number: " + why + "\n");
  EXPECT_FALSE(files_.Exists("out.tle"));

  ScriptedPlatform standIn(Answers(1, "99999"));
  EXPECT_EQ(Run(standIn, "x.csv", ""), 0);
  EXPECT_EQ(files_.ReadFile("out.tle"),
            Written({"VANGUARD 1", "1 99999U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998",
                     "2 99999  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164225697"}));

  // On a terminal Enter does not keep it: the line says why, and it is asked again.
  EmulatedTerminal terminal(120, 80);
  terminal.Type("\r\r\r");   // the name, then the number twice
  terminal.Type("\x1b");
  terminal.Type("E0000\r");
  for (std::size_t answer = 2; answer < kElementFieldCount; ++answer) terminal.Type("\r");
  terminal.Type("\r");   // the lines: Enter writes them
  EXPECT_EQ(Run(terminal, "x.csv", "", false, "terminal.tle"), 0);
  const std::string prompt = PromptText(kElementFields[1]);
  std::vector<std::string> asked;
  for (const std::string& row : terminal.Rows()) {
    if (row.starts_with(prompt) || row.starts_with("NORAD Number:")) asked.push_back(row);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{prompt + "400000", "NORAD Number: " + why, prompt + "400000",
                                             "NORAD Number: " + why, prompt + "E0000"}));
  EXPECT_NE(files_.ReadFile("terminal.tle").find("\r\n1 E0000U 58002B "), std::string::npos);
}

// An ephemeris type 4 is written as it stands, with a warning; --strict stops at it.
TEST_F(OmmStartRunTest, TheSgp4XpTypeIsAWarning) {
  files_.PutFile("x.csv", Csv({VanguardWith(9, "4")}));
  const std::string warning =
      "orbwrite: x.csv:2 (VANGUARD 1): EPHEMERIS_TYPE 4 (SGP4-XP) is written as 4: trackers that use SGP4 will "
      "predict this set wrongly\n";
  ScriptedPlatform plain(Answers());
  EXPECT_EQ(Run(plain, "x.csv", ""), 0);
  EXPECT_EQ(plain.errorOutput, warning);
  EXPECT_NE(files_.ReadFile("out.tle").find(" -22483-4 4  999"), std::string::npos);

  ScriptedPlatform strict(Answers());
  EXPECT_EQ(Run(strict, "x.csv", "", true, "strict.tle"), 3);
  EXPECT_EQ(strict.errorOutput, warning);
  EXPECT_FALSE(files_.Exists("strict.tle"));
}

// With --add the file-name prompt does not start from the file of records: an empty
// name writes nothing, and the records stay as they were.
TEST_F(OmmStartRunTest, AddDoesNotOfferTheFileOfRecordsAsTheFileName) {
  const std::string csv = Csv({kVanguardRow});
  files_.PutFile("x.csv", csv);
  ScriptedPlatform platform(Answers() + "\r");
  EXPECT_EQ(RunProgram(platform, folder_, files_, {"x.csv", std::nullopt, true, std::nullopt}), 0);
  EXPECT_EQ(files_.ReadFile("x.csv"), csv);
  EXPECT_EQ(platform.output.find("x.csv"), std::string::npos);
}

// --add puts the record's set in among a file's sets, its title in the style of the
// file's titles (a name from a record stood in no title line), in the file's line ends.
TEST_F(OmmStartRunTest, AddPutsTheRecordsSetInTheFilesStyle) {
  const std::string sats =
      "0 ISS (ZARYA)\n"
      "1 25544U 98067A   24001.50000000  .00016717  00000-0  10270-3 0  9997\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391426568\n";
  files_.PutFile("sats.tle", sats);
  files_.PutFile("x.csv", Csv({kVanguardRow}));
  ScriptedPlatform platform(Answers());
  EXPECT_EQ(RunProgram(platform, folder_, files_, {"x.csv", std::nullopt, true, "sats.tle"}), 0);
  EXPECT_EQ(platform.errorOutput, "");
  EXPECT_EQ(files_.ReadFile("sats.tle"),
            sats + "0 " + kVanguardLines[0] + "\n" + kVanguardLines[1] + "\n" + kVanguardLines[2] + "\n");
}

// A record's name that would be read as line 1 or 2 of a set is refused by --add as a
// typed one is, kept or not: redirected, the run ends before the file is touched.
TEST_F(OmmStartRunTest, AddRefusesARecordsNameReadAsASetsLine) {
  const std::string sats = Written({kVanguardLines[1], kVanguardLines[2]});
  files_.PutFile("sats.tle", sats);
  files_.PutFile("x.csv", Csv({VanguardWith(0, "2 B")}));
  ScriptedPlatform platform(Answers());
  EXPECT_EQ(RunProgram(platform, folder_, files_, {"x.csv", std::nullopt, true, "sats.tle"}), 255);
  EXPECT_EQ(platform.errorOutput,
            "orbwrite: Satellite Name: \"2 B\" would be read as line 2 of a set; --add does not write it\n");
  EXPECT_EQ(files_.ReadFile("sats.tle"), sats);
}

}  // namespace
}  // namespace orbwrite
