// Whole runs in process on an emulated terminal that go back from the lines to an
// answer, on a file system in memory.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "elements/line_checksum.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

constexpr char kWayBack[] = "Enter writes the set; an answer's number (1-15) and Enter changes it:";
constexpr char kFileNamePrompt[] = "Enter FILENAME for 2-Line Elements:  ";

// Each answer of `answers` (each ended by CR) typed as a key press of its own.
void TypeAnswers(EmulatedTerminal& terminal, std::string_view answers) {
  for (std::size_t start = 0, end; (end = answers.find('\r', start)) != std::string_view::npos; start = end + 1) {
    terminal.Type(answers.substr(start, end + 1 - start));
  }
}

std::string WithCheckDigit(std::string line) {
  AppendChecksum(line);
  return line;
}

// The rows that begin with `start`, in order.
std::vector<std::string> RowsStartingWith(const EmulatedTerminal& terminal, std::string_view start) {
  std::vector<std::string> found;
  for (const std::string& row : terminal.Rows()) {
    if (row.starts_with(start)) found.push_back(row);
  }
  return found;
}

// After the lines, an answer's number brings its prompt back with the answer in the
// editor (four Backspaces and "7" make 51.6416 51.7); the summary and the lines come
// again, and Enter writes the set as it then stands, through the file-name prompt or
// to the file -o names. Anything but a number from 1 to 15 asks the line again.
TEST(WayBackRunTest, AnAnswerChangedAfterTheLinesIsWrittenWithItsNewValue) {
  const std::string line1 = "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237";
  const std::string line2 = WithCheckDigit("2 25544  51.7000 247.4619 0006703 130.5360 325.0288 15.72125391  563");
  for (const bool namedByOption : {false, true}) {
    SCOPED_TRACE(namedByOption ? "-o" : "file-name prompt");
    MemoryFileSystem files;
    EmulatedTerminal terminal(100, 300);
    TypeAnswers(terminal, kWorkedAnswers);
    for (const char* keys : {"16\r", "x\r", "0\r", "6\r", "\x7f\x7f\x7f\x7f" "7\r", "\r"}) terminal.Type(keys);
    RunOptions options;
    if (namedByOption) {
      options.outputFile = "set.tle";
    } else {
      terminal.Type("set.tle\r");
    }
    EXPECT_EQ(RunProgram(terminal, files.Working(), files, options), 0);
    EXPECT_EQ(files.ReadFile("set.tle"), "TESTSAT 1\r\n" + line1 + "\r\n" + line2 + "\r\n");

    const std::string way = kWayBack;
    EXPECT_EQ(RowsStartingWith(terminal, way),
              (std::vector<std::string>{way + "  16", way + "  x", way + "  0", way + "  6", way}));
    // The inclination asked twice, the lines shown twice: before the change and after.
    EXPECT_EQ(RowsStartingWith(terminal, "Enter Inclination"),
              (std::vector<std::string>{"Enter Inclination (DDD.DDDD):             51.6416",
                                        "Enter Inclination (DDD.DDDD):             51.7"}));
    EXPECT_EQ(RowsStartingWith(terminal, "2 25544 "),
              (std::vector<std::string>{"2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630",
                                        line2}));
    const std::vector<std::string> rows = terminal.Rows();
    EXPECT_EQ(rows.back(), "Written to new file set.tle.");
    EXPECT_EQ(rows[rows.size() - 2], namedByOption ? way : kFileNamePrompt + std::string("set.tle"));
  }
}

// An answer asked again from the lines is kept or changed by the entry's rule: with
// --from, ending as the set gave it keeps the set's own columns (the leading zero of
// 051.6416), so that the file comes back byte for byte; any other answer is written in.
TEST(WayBackRunTest, AnAnswerAskedAgainIsKeptOrChangedAsInTheEntry) {
  const std::string title = "OLD SAT";
  const std::string line1 = WithCheckDigit("1 25544U 98067A   24001.50000000  .00012345  00000-0  01234-3 0  123");
  const std::string line2 = WithCheckDigit("2 25544 051.6416 247.4619 0006703 130.5360 325.0288 15.72125391  563");
  const std::string file = title + "\n" + line1 + "\n" + line2 + "\n";
  const struct {
    const char* keys;   // at the inclination asked again
    std::string line2;
  } cases[] = {
      {"\r", line2},
      {"\x7f" "6\r", line2},
      {"\x7f" "7\r", WithCheckDigit("2 25544  51.6417 247.4619 0006703 130.5360 325.0288 15.72125391  563")},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.PutFile("sats.tle", file);
    EmulatedTerminal terminal(100, 300);
    for (int answer = 0; answer < 15; ++answer) terminal.Type("\r");
    for (const char* keys : {"6\r", c.keys, "\r"}) terminal.Type(keys);
    EXPECT_EQ(RunProgram(terminal, files.Working(), files, {"sats.tle", std::nullopt, true, "sats.tle"}), 0) << c.keys;
    EXPECT_EQ(files.ReadFile("sats.tle"), title + "\n" + line1 + "\n" + c.line2 + "\n") << c.keys;
  }
}

}  // namespace
}  // namespace orbwrite
