// --check and --list through their program-level function, on a file system in memory.

#include "program/check_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "testing/known_sets.h"
#include "testing/memory_file_system.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

// A two-line set with no title, so its name is empty unless a test puts a title line before it.
// Its number is in Alpha-5 form: E stands for 14, so E8493 is 148493, as --list is expected to
// write it.
constexpr char kAlpha[] =
    "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990\r\n"
    "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340\r\n";

// What one call of RunFileQuery gave back, kept apart so that a test can tell text meant for the
// standard output from the line meant for the standard error.
struct Answer {
  int status;
  std::string output;
  std::string error;
};

// Google Test makes a new fixture for each test, so the files one test puts are not there in the
// next, and two tests may use the same name for different contents.
class CheckFileTest : public ::testing::Test {
 protected:
  // Asks about `file` in the working folder of the file system in memory. The fixed `now_` keeps
  // the expected ages the same whenever the tests run.
  Answer Run(FileQuery::Kind kind, const std::string& file, std::optional<double> maxAgeDays = std::nullopt) {
    Answer answer{0, "", ""};
    // The output function appends, since the answer may come in several pieces; `answer` outlives
    // the call, so capturing it by reference is sound.
    answer.status = RunFileQuery(
        files_, files_.Working(), {kind, file, maxAgeDays}, now_,
        [&answer](std::string_view text) { answer.output += text; }, answer.error);
    return answer;
  }

  MemoryFileSystem files_;
  // 2023-01-31 12:00 UTC: E SAT's epoch, 23001.5, is 30 days before.
  std::chrono::system_clock::time_point now_ =
      std::chrono::sys_days(std::chrono::year(2023) / std::chrono::January / 31) + std::chrono::hours(12);
};

TEST_F(CheckFileTest, CheckNamesEachFaultAsFileLineColumnAndEndsWithItsStatus) {
  std::string broken = std::string(kVanguard) + kAlpha;
  broken[broken.find("    06") + 5] = '7';
  files_.PutFile("sound.tle", std::string(kVanguard) + kAlpha);
  files_.PutFile("broken.tle", broken);
  files_.PutFile("words.txt", "Dear operator,\n");
  files_.PutFile("bracketed.tle", std::string("[VANGUARD 1]") + (kVanguard + 10));
  // One byte past the limit, the shortest file that must be refused for its length.
  files_.PutFile("huge.tle", std::string(kMostBytesRead + 1, '\n'));
  const struct {
    const char* file;
    // From VANGUARD 1's epoch to `now_` is 8401 + 30.5 - 178.78495062 = 8252.71504938 days, which
    // the expected text cuts to 8252.71 and does not round up. A limit of 9000 thus passes both
    // sets, and 29.5 names both, E SAT's being 30 days old.
    std::optional<double> maxAgeDays;
    int status;
    const char* output;
    const char* error;
  } cases[] = {
      {"sound.tle", std::nullopt, 0, "", ""},
      {"bracketed.tle", std::nullopt, 0, "", ""},
      {"sound.tle", 9000, 0, "", ""},
      {"sound.tle", 29.5, 1,
       "sound.tle:2:19: the epoch 00179.78495062 is 8252.71 days old\n"
       "sound.tle:4:19: the epoch 23001.50000000 is 30.00 days old\n",
       ""},
      {"broken.tle", std::nullopt, 1,
       "broken.tle:2:69: column 69 of line 1 is the check digit 7, but the line's digits give 6\n", ""},
      {"words.txt", std::nullopt, 1,
       "words.txt:1:1: text between sets: a line 1 and a line 2 do not follow this line\n", ""},
      {"none.tle", std::nullopt, 255, "", "orbwrite: none.tle: Path not found\n"},
      {"huge.tle", std::nullopt, 255, "",
       "orbwrite: huge.tle: more than 64 MiB, the most a file of sets may hold\n"},
  };
  for (const auto& c : cases) {
    const Answer answer = Run(FileQuery::Kind::kCheck, c.file, c.maxAgeDays);
    // The checks are EXPECTs, so a failing case does not stop those after it; the trace tells
    // which file a failure belongs to.
    SCOPED_TRACE(c.file);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.output, c.output);
    EXPECT_EQ(answer.error, c.error);
  }
}

TEST_F(CheckFileTest, ListGivesEachSetsNumberNameAndEpochOrRefusesTheFile) {
  // Three sets: one with a title, one without after a blank line, and the same one under a "0 "
  // title. The expected name drops the "0 " and the blank at the end, the repeated number is
  // listed both times, and the blank line is not counted as skipped text.
  files_.PutFile("sats.tle", std::string(kVanguard) + "\r\n" + kAlpha + "0 E SAT \r\n" + kAlpha);
  files_.PutFile("mixed.tle", std::string(kVanguard) + "Dear operator,\n");
  // The brackets stay in the listed name, while the "{/EX}" line after the set counts as the one
  // line skipped.
  files_.PutFile("bracketed.tle", std::string("<VANGUARD 1>") + (kVanguard + 10) + "{/EX}\r\n");
  files_.PutFile("words.txt", "Dear operator,\n");
  const struct {
    const char* file;
    int status;
    // The listing and `error` may both hold text: skipped lines are reported there though the
    // status stays 0.
    const char* output;
    const char* error;
  } cases[] = {
      {"sats.tle", 0, "5\tVANGUARD 1\t00179.78495062\n148493\t\t23001.50000000\n148493\tE SAT\t23001.50000000\n", ""},
      // Sets among text are listed as --from reads them; text alone is refused.
      {"mixed.tle", 0, "5\tVANGUARD 1\t00179.78495062\n", "orbwrite: mixed.tle: 1 line of text that is no set skipped\n"},
      {"bracketed.tle", 0, "5\t<VANGUARD 1>\t00179.78495062\n",
       "orbwrite: bracketed.tle: 1 line of text that is no set skipped\n"},
      {"words.txt", 255, "",
       "orbwrite: words.txt:1: not an element set: a line 1 and a line 2 do not follow this line; "
       "words.txt is not an element set file\n"},
      {"none.tle", 255, "", "orbwrite: none.tle: Path not found\n"},
  };
  for (const auto& c : cases) {
    const Answer answer = Run(FileQuery::Kind::kList, c.file);
    SCOPED_TRACE(c.file);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.output, c.output);
    EXPECT_EQ(answer.error, c.error);
  }
}

// Two records in each form: VANGUARD 1, whole, and one without its BSTAR, which makes
// no set.
constexpr char kCsv[] =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT\r\n"
    "VANGUARD 1,1958-002B,2000-06-27T18:50:19.733568,10.82419157,.1859667,34.2682,348.7242,331.7664,19.3264,"
    "00005,0,413,.28098E-3,.00000023\r\n"
    "E SAT,2023-001A,2023-01-01T12:00:00,1.0027,.1234567,97.5,10,359.9999,.0001,148493,999,1234,,-.00000123\r\n";
constexpr char kKvn[] =
    "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = VANGUARD 1\nOBJECT_ID = 1958-002B\nEPOCH = 2000-06-27T18:50:19.733568\n"
    "MEAN_MOTION = 10.82419157\nECCENTRICITY = .1859667\nINCLINATION = 34.2682\nRA_OF_ASC_NODE = 348.7242\n"
    "ARG_OF_PERICENTER = 331.7664\nMEAN_ANOMALY = 19.3264\nNORAD_CAT_ID = 5\nELEMENT_SET_NO = 0\n"
    "REV_AT_EPOCH = 413\nBSTAR = .28098E-3\nMEAN_MOTION_DOT = .00000023\n"
    "\n"
    "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = E SAT\nOBJECT_ID = 2023-001A\nEPOCH = 2023-01-01T12:00:00\n"
    "MEAN_MOTION = x1.0027\nECCENTRICITY = .1234567\n";

// The records of an OMM file are listed as the sets they make, and checked for what
// keeps one from making a set, named at the line where it begins.
TEST_F(CheckFileTest, ListAndCheckReadOmmRecords) {
  files_.PutFile("gp.csv", kCsv);
  files_.PutFile("gp.kvn", kKvn);
  files_.PutFile("torn.csv", std::string(kCsv) + "5,1958-002B\r\n");
  const struct {
    FileQuery::Kind kind;
    const char* file;
    int status;
    // A record that makes no set is still listed with what it has, its number left empty when
    // missing, and its refusal goes to `error` with status 0.
    const char* output;
    const char* error;
  } cases[] = {
      {FileQuery::Kind::kList, "gp.csv", 0, "5\tVANGUARD 1\t00179.78495062\n148493\tE SAT\t23001.50000000\n",
       "orbwrite: gp.csv:3 (E SAT): BSTAR is missing\n"},
      {FileQuery::Kind::kCheck, "gp.csv", 1, "gp.csv:3:1: E SAT: BSTAR is missing\n", ""},
      {FileQuery::Kind::kList, "gp.kvn", 0, "5\tVANGUARD 1\t00179.78495062\n\tE SAT\t23001.50000000\n",
       "orbwrite: gp.kvn:17 (E SAT): NORAD_CAT_ID is missing\n"},
      {FileQuery::Kind::kCheck, "gp.kvn", 1, "gp.kvn:17:1: E SAT: NORAD_CAT_ID is missing\n", ""},
      {FileQuery::Kind::kCheck, "torn.csv", 1,
       "torn.csv:3:1: E SAT: BSTAR is missing\n"
       "torn.csv:4:1: 2 fields, but the header names 14 columns\n",
       ""},
      {FileQuery::Kind::kList, "torn.csv", 255, "", "orbwrite: torn.csv:4: 2 fields, but the header names 14 columns\n"},
  };
  for (const auto& c : cases) {
    const Answer answer = Run(c.kind, c.file);
    SCOPED_TRACE(c.file);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.output, c.output);
    EXPECT_EQ(answer.error, c.error);
  }
}

// The VANGUARD 1 message of kKvn with one of its lines replaced, or a line added.
std::string VanguardKvn(const std::string& line, const std::string& by) {
  // Takes the characters up to the blank line, keeping the line end before it, so the record is 15
  // whole lines.
  std::string record(kKvn, std::string_view(kKvn).find("\n\n") + 1);
  // `line` must occur in the record, else replace throws std::out_of_range. Only its first
  // occurrence changes, and an empty `line` with an empty `by` gives the record back unchanged.
  return record.replace(record.find(line), line.size(), by);
}

// --check of records names, besides a record's refusal, what --from would have
// changed or warn of, and with --max-age an epoch too old, each at the record's line.
TEST_F(CheckFileTest, CheckNamesWhatARecordsSetCannotHoldOrIsWarnedOf) {
  files_.PutFile("faults.kvn", VanguardKvn("INCLINATION = 34.2682", "INCLINATION = 1000.5") + "\n" +
                                   VanguardKvn("NORAD_CAT_ID = 5", "NORAD_CAT_ID = 400000\nEPHEMERIS_TYPE = 4") + "\n" +
                                   VanguardKvn("BSTAR = .28098E-3", "BSTAR = -1E-12") + "\n" +
                                   VanguardKvn("OBJECT_ID = 1958-002B", "OBJECT_ID = 1958-002B\nTIME_SYSTEM = TAI"));
  const std::string faults =
      "faults.kvn:1:1: VANGUARD 1: INCLINATION \"1000.5\": Overflow\n"
      "faults.kvn:17:1: VANGUARD 1: NORAD_CAT_ID \"400000\": 400000 is past 339999, the last catalogue number five "
      "columns hold: a five-digit stand-in number is needed\n"
      "faults.kvn:17:1: VANGUARD 1: EPHEMERIS_TYPE 4 (SGP4-XP) is written as 4: trackers that use SGP4 will predict "
      "this set wrongly\n"
      "faults.kvn:34:1: VANGUARD 1: BSTAR \"-1E-12\" is too small for the exponents of its columns: written as 00000-0\n"
      "faults.kvn:50:1: VANGUARD 1: TIME_SYSTEM \"TAI\" is not UTC\n";
  // Starts at the colon so that it can follow any "FILE:LINE:1" of a record with this epoch.
  const std::string old = ": VANGUARD 1: the epoch 00179.78495062 is 8252.71 days old\n";
  const struct {
    const char* file;
    std::optional<double> maxAgeDays;
    int status;
    // A string and not a pointer, because some expected texts are joined at run time. With 29.5
    // days, `faults` is cut at each record's first line and the age goes after that record's other
    // faults. The TAI record and the E SAT one get no age line, as they are refused.
    std::string output;
  } cases[] = {
      {"faults.kvn", std::nullopt, 1, faults},
      {"faults.kvn", 9000, 1, faults},
      {"gp.kvn", 9000, 1, "gp.kvn:17:1: E SAT: NORAD_CAT_ID is missing\n"},
      {"gp.kvn", 29.5, 1, "gp.kvn:1:1" + old + "gp.kvn:17:1: E SAT: NORAD_CAT_ID is missing\n"},
      {"faults.kvn", 29.5, 1,
       "faults.kvn:1:1: VANGUARD 1: INCLINATION \"1000.5\": Overflow\nfaults.kvn:1:1" + old +
           faults.substr(faults.find("faults.kvn:17"), faults.find("faults.kvn:34") - faults.find("faults.kvn:17")) +
           "faults.kvn:17:1" + old +
           faults.substr(faults.find("faults.kvn:34"), faults.find("faults.kvn:50") - faults.find("faults.kvn:34")) +
           "faults.kvn:34:1" + old + faults.substr(faults.find("faults.kvn:50"))},
      {"sound.kvn", 9000, 0, ""},
  };
  files_.PutFile("gp.kvn", kKvn);
  files_.PutFile("sound.kvn", VanguardKvn("", ""));
  for (const auto& c : cases) {
    // The age is in the trace because the same file is checked under several limits.
    SCOPED_TRACE(std::string(c.file) + (c.maxAgeDays ? " --max-age " + std::to_string(*c.maxAgeDays) : ""));
    const Answer answer = Run(FileQuery::Kind::kCheck, c.file, c.maxAgeDays);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.output, c.output);
    EXPECT_EQ(answer.error, "");
  }
}

// A bulletin under --check: its text is named line by line, its sets checked.
TEST_F(CheckFileTest, CheckNamesTheTextOfABulletin) {
  files_.PutFile("amsat.txt", std::string("SB KEPS @ AMSAT\r\n") + kVanguard + "/EX\r\n");
  const Answer answer = Run(FileQuery::Kind::kCheck, "amsat.txt");
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output,
            "amsat.txt:1:1: text between sets: a line 1 and a line 2 do not follow this line\n"
            "amsat.txt:5:1: text between sets: a line 1 and a line 2 do not follow this line\n");
}

}  // namespace
}  // namespace orbwrite
