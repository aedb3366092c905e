// Whole runs that update a set in a file of many (--from, --sat, --add, -o) on a file
// system in memory: what is kept stays as it stood, byte for byte, and nothing is
// written that the set reader cannot read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/plain_text.h"
#include "dialogue/element_fields.h"
#include "elements/line_checksum.h"
#include "elements/line_columns.h"
#include "elements/set_file_reader.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

// A set as catalogues write it, lines 1 and 2 without their check digits.
struct CatalogueSet {
  const char* number;   // its --sat
  const char* title;    // empty: a two-line set
  const char* line1;
  const char* line2;
  const char* afterLine1 = "";   // bytes after line 1's check digit
};

// What this program's own line builder never writes: titles over 15 characters, with
// small letters or blanks at the end; drag terms on even exponents, negative, or with
// a + exponent; classifications S and C; ephemeris type 2; signs and leading zeros
// (+.00002637, 051.6371, 000.0001, 01.00270000, element set 0001); a lower-case
// designation; blanks after a check digit.
const CatalogueSet kSets[] = {
    {"43013", "NOAA 20 (JPSS-1)",
     "1 43013U 17049A   24001.50000000  .00000095  00000-0  65432-4 0 9994",
     "2 43013  98.7261  21.6371 0001234 090.1234 270.0123 14.1956371832712"},
    {"25544", "ISS (ZARYA)",
     "1 25544S 98067A   24001.50000000 +.00002637  12345-5 -12345-9 2 0001",
     "2 25544 051.6371 001.6371 0001234 090.1234 270.0123 15.5000000000001", "  "},
    {"5", "",
     "1 00005C 58002B   00179.78495062 -.00000123 -11606-4  28098-4 0   06",
     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157 4135"},
    {"E8493", "cubesat (tiny-1) of the long names  ",
     "1 E8493U 23001a   23001.50000000  .00000000  00000+0  10000-3 0    0",
     "2 E8493 097.5000 010.0000 0000001 359.9999 000.0001 01.00270000    0"},
};

std::string WithCheckDigit(std::string line) {
  AppendChecksum(line);
  return line;
}

std::string SetBytes(const CatalogueSet& set, const std::string& lineEnd) {
  std::string bytes;
  if (*set.title != '\0') bytes += set.title + lineEnd;
  bytes += WithCheckDigit(set.line1) + set.afterLine1 + lineEnd;
  bytes += WithCheckDigit(set.line2) + lineEnd;
  return bytes;
}

std::string FileOfSets(const std::string& lineEnd) {
  std::string bytes;
  for (const CatalogueSet& set : kSets) bytes += SetBytes(set, lineEnd) + lineEnd;   // a blank line between
  return bytes;
}

// Redirected answers: each one given, or empty (kept) where none is given.
std::string Answers(std::size_t field = kElementFieldCount, const std::string& answer = "") {
  std::string keys;
  for (std::size_t i = 0; i < kElementFieldCount; ++i) keys += (i == field ? answer : "") + "\r";
  return keys;
}

std::vector<std::string> SetLines(const SetFile& file) {
  std::vector<std::string> lines;
  for (const SetInFile& set : file.sets) {
    lines.push_back(std::string(set.name()) + "|" + std::string(set.line1.text) + "|" + std::string(set.line2.text));
  }
  return lines;
}

class KeptSetRunTest : public ::testing::Test {
 protected:
  int Update(Platform& platform, const std::string& sat, bool adds = true) {
    return RunProgram(platform, folder_, files_, {"sats.tle", sat, adds, "sats.tle"});
  }

  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
};

// Every answer kept: the file comes back byte for byte, in its own line ends, with no
// doubt about the long names, and the summary shows the name whole and the drag terms
// as the lines hold them.
TEST_F(KeptSetRunTest, ASetKeptWholeLeavesTheFileAsItWas) {
  for (const std::string lineEnd : {"\r\n", "\n"}) {
    const std::string file = FileOfSets(lineEnd);
    for (const CatalogueSet& set : kSets) {
      files_.PutFile("sats.tle", file);
      ScriptedPlatform platform(Answers());
      EXPECT_EQ(Update(platform, set.number), 0) << set.number;
      EXPECT_EQ(platform.errorOutput, "") << set.number;
      EXPECT_EQ(files_.ReadFile("sats.tle"), file) << set.number;

      for (const auto& [row, value] : {std::pair{0, std::string_view(set.title)},
                                       std::pair{13, InColumns(set.line1, kNddot6Columns)},
                                       std::pair{14, InColumns(set.line1, kBstarColumns)}}) {
        const std::string shown = SummaryLabel(kElementFields[row]) + Trim(value) + "\r\n";
        EXPECT_NE(platform.output.find(shown), std::string::npos) << set.number << ": " << shown;
      }
    }
  }
}

// One answer changed: only its field's columns change, and the check digits; the rest
// of the set and every other set of the file stay as they stood.
TEST_F(KeptSetRunTest, AChangedAnswerChangesOnlyItsFieldsColumns) {
  const CatalogueSet& iss = kSets[1];
  const struct {
    std::size_t field;
    const char* answer;
    const char* columns;   // what the field's columns then hold (the title for the name)
    const char* error = "";
  } cases[] = {
      {0, "ISS (NAUKA)", "ISS (NAUKA)", "orbwrite: sats.tle: the set of 25544 replaced is ISS (ZARYA), not ISS (NAUKA)\n"},
      {1, "25545", "25545"},
      {2, "98067B", "98067B  "},
      {3, "24002.25", "24002.25000000"},
      {4, "12", "  12"},
      {5, "51.6", " 51.6000"},
      {6, "1.5", "  1.5000"},
      {7, ".0005", "0005000"},
      {8, "90", " 90.0000"},
      {9, "270", "270.0000"},
      {10, "15.49", "15.49000000"},
      {11, "2", "    2"},
      {12, ".00001", " .00001000"},
      {13, "12345-5", " 12345-5"},
      {14, "-11606-3", "-11606-3"},
  };
  const std::string file = FileOfSets("\r\n");
  for (const auto& c : cases) {
    files_.PutFile("sats.tle", file);
    ScriptedPlatform platform(Answers(c.field, c.answer));
    EXPECT_EQ(Update(platform, iss.number), 0) << c.answer;
    EXPECT_EQ(platform.errorOutput, c.error) << c.answer;

    const LineColumns& columns = kElementFields[c.field].inSet;
    CatalogueSet expected = iss;
    std::string line1 = iss.line1, line2 = iss.line2;
    if (columns.line == 0) expected.title = c.columns;
    std::string& line = columns.line == 1 ? line1 : line2;
    if (columns.line != 0) line.replace(columns.first - 1, columns.width(), c.columns);
    if (columns.name == kLine2CatalogueNumberColumns.name) {
      line2.replace(kLine2CatalogueNumberColumns.first - 1, kLine2CatalogueNumberColumns.width(), c.columns);
    }
    expected.line1 = line1.c_str();
    expected.line2 = line2.c_str();
    // A set of another catalogue number goes in after the others; any other takes the
    // old set's place.
    std::string expectedFile = file;
    const std::string old = SetBytes(iss, "\r\n");
    if (columns.name == kCatalogueNumberColumns.name) {
      expectedFile += SetBytes(expected, "\r\n");
    } else {
      expectedFile.replace(expectedFile.find(old), old.size(), SetBytes(expected, "\r\n"));
    }
    EXPECT_EQ(files_.ReadFile("sats.tle"), expectedFile) << c.answer;
  }
}

// An answer is kept when it ends as the set gave it, however it got there; a kept name
// over 15 characters draws no doubt, on a terminal no second chance either.
TEST_F(KeptSetRunTest, AnAnswerIsKeptHoweverItGotThere) {
  const std::string file = FileOfSets("\n");
  const std::string name = kSets[0].title;
  files_.PutFile("sats.tle", file);
  ScriptedPlatform typedAgain(Answers(0, name));
  EXPECT_EQ(Update(typedAgain, kSets[0].number), 0);
  EXPECT_EQ(typedAgain.errorOutput, "");
  EXPECT_EQ(files_.ReadFile("sats.tle"), file);

  for (const bool retyped : {false, true}) {   // Enter, or Esc and the name again
    files_.PutFile("sats.tle", file);
    EmulatedTerminal terminal(80, 80);
    if (retyped) {
      terminal.Type("\x1b");   // Esc: the name in the editor is erased
      terminal.Type(name);
    }
    terminal.Type("\r");
    for (std::size_t answer = 1; answer < kElementFieldCount; ++answer) terminal.Type("\r");
    terminal.Type("\r");   // the lines: Enter writes them
    EXPECT_EQ(Update(terminal, kSets[0].number), 0);
    EXPECT_EQ(files_.ReadFile("sats.tle"), file);
    for (const std::string& row : terminal.Rows()) EXPECT_EQ(row.find("read as"), std::string::npos) << row;
  }
}

// A value too wide for its columns is asked again after the summary; an answer given
// there is kept or changed by the same rule as in the entry.
TEST_F(KeptSetRunTest, AFieldAskedAgainAfterTheSummaryIsKeptByTheSameRule) {
  const std::string file = FileOfSets("\r\n");
  for (const bool typedBack : {true, false}) {
    files_.PutFile("sats.tle", file);
    EmulatedTerminal terminal(100, 120);
    for (int answer = 0; answer < 7; ++answer) terminal.Type("\r");
    terminal.Type("\x1b");
    terminal.Type("1.5\r");   // the eccentricity: doubtful, then kept by Enter
    terminal.Type("\r");
    for (int answer = 8; answer < 15; ++answer) terminal.Type("\r");
    terminal.Type("\x1b");   // asked again after the summary: "Overflow"
    terminal.Type(typedBack ? ".0001234\r" : ".0004321\r");
    terminal.Type("\r");   // the lines: Enter writes them
    EXPECT_EQ(Update(terminal, "25544"), 0);
    const std::vector<std::string> rows = terminal.Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Eccentricity: Overflow (too wide for its columns in line 1 or 2)"),
              rows.end());
    const std::string written = files_.ReadFile("sats.tle");
    if (typedBack) {
      EXPECT_EQ(written, file);
    } else {
      EXPECT_NE(written.find(WithCheckDigit("2 25544 051.6371 001.6371 0004321 090.1234 270.0123 15.5000000000001")),
                std::string::npos)
          << written;
    }
  }
}

// A typed name whose title line would be read as line 1 or 2 of a set: --add refuses it
// before the file is touched; without --add it is a doubt, and the file is written.
TEST_F(KeptSetRunTest, ANameReadAsASetsLineIsRefusedByAdd) {
  const struct {
    const char* name;
    bool adds;
    int status;
    const char* error;
  } cases[] = {
      {"1 X", true, 255, "orbwrite: Satellite Name: \"1 X\" would be read as line 1 of a set; --add does not write it\n"},
      {"2 b", true, 255, "orbwrite: Satellite Name: \"2 b\" would be read as line 2 of a set; --add does not write it\n"},
      {"1 X", false, 0, "orbwrite: Satellite Name: read as \"1 X\" (would be read as line 1 of a set).\n"
                        "orbwrite: sats.tle holds 4 element sets; the file is replaced by this one alone (--add keeps them)\n"},
      {"1X", true, 0, "orbwrite: sats.tle: the set of 25544 replaced is ISS (ZARYA), not 1X\n"},
  };
  const std::string file = FileOfSets("\r\n");
  for (const auto& c : cases) {
    files_.PutFile("sats.tle", file);
    ScriptedPlatform platform(Answers(0, c.name));
    EXPECT_EQ(Update(platform, "25544", c.adds), c.status) << c.name;
    EXPECT_EQ(platform.errorOutput, c.error) << c.name;
    if (c.status != 0) {
      EXPECT_EQ(files_.ReadFile("sats.tle"), file) << c.name;
      // The run ends at the refused answer: no prompt after it, no summary.
      EXPECT_TRUE(platform.output.ends_with(PromptText(kElementFields[0]) + c.name + "\r\n")) << platform.output;
      EXPECT_EQ(platform.inputPosition, std::string(c.name).size() + 1) << c.name;
    } else {
      EXPECT_NE(files_.ReadFile("sats.tle").find(std::string(c.name) + "\r\n1 25544S"), std::string::npos) << c.name;
    }
  }
}

// On a terminal the refused name is asked again until it changes; Enter does not keep it.
TEST_F(KeptSetRunTest, ANameRefusedByAddIsAskedAgainOnATerminal) {
  files_.PutFile("sats.tle", FileOfSets("\r\n"));
  EmulatedTerminal terminal(100, 80);
  terminal.Type("\x1b");   // Esc: the name in the editor is erased
  terminal.Type("1 X\r");
  terminal.Type("\r");
  terminal.Type("\x1b");
  terminal.Type("SAT 1 X\r");
  for (std::size_t answer = 1; answer < kElementFieldCount; ++answer) terminal.Type("\r");
  terminal.Type("\r");   // the lines: Enter writes them
  terminal.Type("y");     // in place of ISS (ZARYA)
  EXPECT_EQ(Update(terminal, "25544"), 0);
  const std::string refusal = "Satellite Name: \"1 X\" would be read as line 1 of a set; --add does not write it";
  const std::string prompt = PromptText(kElementFields[0]);
  const std::vector<std::string> rows = terminal.Rows();
  std::vector<std::string> asked;
  for (const std::string& row : rows) {
    if (row.starts_with(prompt) || row == refusal) asked.push_back(row);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{prompt + "1 X", refusal, prompt + "1 X", refusal,
                                             prompt + "SAT 1 X"}));
  EXPECT_NE(files_.ReadFile("sats.tle").find("\r\nSAT 1 X\r\n1 25544S"), std::string::npos);
}

// After --add the set reader finds every set it found before, and the new one: names
// near a set line's pattern, and a two-line set, go in and read back.
TEST_F(KeptSetRunTest, AFileWrittenByAddReadsBackWithEveryOldSetAndTheNewOne) {
  const struct {
    const char* name;
    const char* number;
  } added[] = {{"1X", "90001"}, {"12 SAT", "90002"}, {"1", "90003"}, {" 2 B", "90004"}, {"", "90005"}};
  files_.PutFile("sats.tle", FileOfSets("\n"));
  for (const auto& set : added) {
    const std::string before = files_.ReadFile("sats.tle");
    // A blank name leaves the title out: a two-line set.
    const std::string name = *set.name == '\0' ? " " : set.name;
    ScriptedPlatform platform(name + "\r" + set.number + Answers().substr(1));
    EXPECT_EQ(Update(platform, "25544"), 0) << set.name;
    const std::string after = files_.ReadFile("sats.tle");
    const SetFile old = ReadSetFile(before, "sats.tle");
    const SetFile now = ReadSetFile(after, "sats.tle");
    EXPECT_EQ(now.refusal, "") << set.name;
    std::vector<std::string> expected = SetLines(old);
    std::vector<std::string> found = SetLines(now);
    ASSERT_EQ(found.size(), expected.size() + 1) << set.name;
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end() - 1), expected) << set.name;
    EXPECT_EQ(now.sets.back().name(), TrimRight(set.name)) << set.name;
  }
}

}  // namespace
}  // namespace orbwrite
