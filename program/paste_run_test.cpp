// Whole runs on a terminal with a set pasted at a prompt: the set or OMM record
// pasted starts the entry again as --from's would, and Enter through keeps it; a paste
// that holds no usable set is refused with the line that says why, nothing typed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/element_fields.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/memory_file_system.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

std::string Pasted(std::string_view bytes) { return "\x1b[200~" + std::string(bytes) + "\x1b[201~"; }

// Lines as catalogues write them, which this program's own builder would not: a
// leading zero and a plus sign kept, blanks after the set's name.
constexpr char kTitle[] = "ISS (ZARYA)  ";
constexpr char kLine1[] = "1 25544U 98067A   24001.50000000 +.00002637  00000-0  12345-4 0  9999";
constexpr char kLine2[] = "2 25544 051.6371 001.6371 0001234 090.1234 270.0123 15.50000000 00019";

constexpr char kRecord[] =
    "CCSDS_OMM_VERS = 2.0\n"
    "OBJECT_NAME = VANGUARD 1\nOBJECT_ID = 1958-002B\nEPOCH = 2020-10-13T04:52:48.472320\n"
    "MEAN_MOTION = 10.84869164\nECCENTRICITY = .1845686\nINCLINATION = 34.2443\nRA_OF_ASC_NODE = 225.5254\n"
    "ARG_OF_PERICENTER = 162.2516\nMEAN_ANOMALY = 205.2356\nNORAD_CAT_ID = 5\nELEMENT_SET_NO = 999\n"
    "REV_AT_EPOCH = 22569\nBSTAR = -.22483E-4\nMEAN_MOTION_DOT = -1.6E-7\n";

std::string Joined(const std::vector<std::string>& lines, std::string_view end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(end);
  return bytes;
}

// The keys typed, then Enter at every prompt and at the lines, the file "out.tle"
// named by -o; the file written, "" when none was. `from`: --from's file, its bytes.
std::string RunWithEnters(EmulatedTerminal& terminal, std::string_view from = {}) {
  for (std::size_t answer = 0; answer < kElementFieldCount; ++answer) terminal.Type("\r");
  terminal.Type("\r");   // the lines: Enter writes them
  MemoryFileSystem files;
  RunOptions options{std::nullopt, std::nullopt, false, "out.tle"};
  if (!from.empty()) {
    files.PutFile("from.tle", from);
    options.fromFile = "from.tle";
  }
  EXPECT_EQ(RunProgram(terminal, files.Working(), files, options), 0);
  EXPECT_FALSE(terminal.bracketedPaste);
  return files.Exists("out.tle") ? files.ReadFile("out.tle") : std::string();
}

TEST(PasteRunTest, APastedSetStartsTheEntryAgainAsFromWould) {
  const std::string threeLines = Joined({kTitle, kLine1, kLine2}, "\r\n");
  struct Case {
    const char* name;
    std::string pasted;
    int answersBefore;   // answers given before the paste
  };
  const Case cases[] = {
      {"three lines, CR ends, at the first prompt", Joined({kTitle, kLine1, kLine2}, "\r"), 0},
      {"two lines, LF ends, none at the end, at a later prompt", std::string(kLine1) + "\n" + kLine2, 3},
      {"an OMM record", kRecord, 1},
  };
  for (const Case& c : cases) {
    // What --from gives of the same bytes (a file's line ends), every answer kept.
    std::string fileBytes = c.pasted;
    std::replace(fileBytes.begin(), fileBytes.end(), '\r', '\n');
    EmulatedTerminal fromTerminal(100, 200);
    const std::string fromFile = RunWithEnters(fromTerminal, fileBytes);
    ASSERT_NE(fromFile, "") << c.name;

    EmulatedTerminal terminal(100, 200);
    terminal.Type("ab");
    for (int answer = 0; answer < c.answersBefore; ++answer) terminal.Type("\r");
    terminal.Type(Pasted(c.pasted));
    const std::string written = RunWithEnters(terminal);
    EXPECT_EQ(written, fromFile) << c.name;
    EXPECT_EQ(terminal.errorWritten, fromTerminal.errorWritten) << c.name;
    // The prompts again from the first, each with its value in the editor.
    const std::vector<std::string> rows = terminal.Rows();
    std::string first = PromptText(kElementFields[0]);
    first.erase(first.find_last_not_of(' ') + 1);   // an empty editor's row ends there
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const std::string& row) { return row.starts_with(first); }),
              2)
        << c.name;
  }
  // The set's own lines, byte for byte, the blanks after its name too.
  EmulatedTerminal terminal(100, 200);
  terminal.Type(Pasted(Joined({kTitle, kLine1, kLine2}, "\r")));
  EXPECT_EQ(RunWithEnters(terminal), threeLines);
}

TEST(PasteRunTest, APasteWithoutAUsableSetIsRefusedAndNothingOfItTyped) {
  const std::string badCheckDigit = std::string(kLine1).substr(0, 68) + "1";
  struct Case {
    std::string pasted;
    std::string line;
  };
  const Case cases[] = {
      {"Dear all,\rthe ISS set of today:\r", "The paste holds no element set: nothing of it was typed."},
      {Joined({kLine1, kLine2, kLine1, kLine2}, "\n"),
       "The paste holds more than one element set: nothing of it was typed."},
      {Joined({badCheckDigit, kLine2}, "\n"),
       "The paste's set is refused (paste:1: column 69 of line 1 is the check digit 1, but the line's digits "
       "give 9): nothing of it was typed."},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(200, 200);
    terminal.Type("TESTSAT");
    terminal.Type(Pasted(c.pasted));
    // Then a set that is taken, for the run to end.
    terminal.Type(Pasted(Joined({kTitle, kLine1, kLine2}, "\n")));
    const std::string written = RunWithEnters(terminal);
    const std::vector<std::string> rows = terminal.Rows();
    const auto line = std::find(rows.begin(), rows.end(), c.line);
    ASSERT_NE(line, rows.end()) << c.line;
    const std::string prompt = PromptText(kElementFields[0]);
    EXPECT_EQ(line[-1], prompt + "TESTSAT");
    EXPECT_EQ(line[1], prompt + "TESTSAT");
    EXPECT_EQ(terminal.bells, 1) << c.line;
    EXPECT_EQ(written, Joined({kTitle, kLine1, kLine2}, "\r\n")) << c.line;
  }
}

// With --add the file name starts as the --from file's only when that file is one of
// sets alone, whatever the paste holds: Enter there puts the pasted set in among the
// file's sets; a file of records or a bulletin is not offered, and Enter writes
// nothing.
TEST(PasteRunTest, AddOffersTheFromFileByWhatItHoldsNotByThePaste) {
  const std::string setFile = Joined({kTitle, kLine1, kLine2}, "\n");
  const std::string bulletin = "SB KEPS\n\n" + setFile + "/EX\n";
  const std::string recordsSet = Joined({"VANGUARD 1", "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998",
                                         "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164225697"},
                                        "\n");
  struct Case {
    const char* name;
    std::string from, pasted, fromAfter;
  };
  const Case cases[] = {
      {"a file of sets, a record pasted", setFile, kRecord, setFile + recordsSet},
      {"a file of records, a set pasted", kRecord, Joined({kTitle, kLine1, kLine2}, "\r"), kRecord},
      {"a bulletin, a set pasted", bulletin, Joined({kTitle, kLine1, kLine2}, "\r"), bulletin},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(100, 200);
    terminal.Type(Pasted(c.pasted));
    for (std::size_t answer = 0; answer < kElementFieldCount; ++answer) terminal.Type("\r");
    terminal.Type("\r");   // the lines
    terminal.Type("\r");   // the file name as it starts
    MemoryFileSystem files;
    files.PutFile("from.tle", c.from);
    EXPECT_EQ(RunProgram(terminal, files.Working(), files, {"from.tle", std::nullopt, true, std::nullopt}), 0)
        << c.name;
    EXPECT_EQ(files.ReadFile("from.tle"), c.fromAfter) << c.name;
    EXPECT_EQ(files.Names().size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace orbwrite
