// Whole runs in process with a UTC date for the epoch answer, on a file system in
// memory: the set's epoch columns, and the date and age after the epoch's row of the
// summary on a terminal only.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "elements/line_checksum.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using namespace std::chrono;
using testing::MemoryFileSystem;

constexpr char kWorkedEpoch[] = "95123.45678901\r";
constexpr char kEpochRow[] = "Epoch Time (YYDDD.TTTTTTTT):              ";
const sys_seconds kNow = sys_days{2026y / 12 / 29} + 6h;

// The worked answers with `epoch` for the epoch's.
std::string AnswersWithEpoch(const std::string& epoch) {
  std::string answers = kWorkedAnswers;
  return answers.replace(answers.find(kWorkedEpoch), std::string(kWorkedEpoch).size(), epoch + "\r");
}

TEST(EpochDateRunTest, ADateAnswerWritesItsColumnsAndNoLineRedirected) {
  MemoryFileSystem files;
  ScriptedPlatform platform(AnswersWithEpoch("2026-12-31 23:59:59.9996") + "set.tle\r");
  EXPECT_EQ(RunProgram(platform, files.Working(), files, {}, kNow), 0);
  std::string line1 = "1 25544U 98067A   27001.00000000  .00012345  00000-0  01234-3 0  123";
  AppendChecksum(line1);
  const std::string written = files.ReadFile("set.tle");
  EXPECT_EQ(written.substr(written.find("\r\n") + 2, line1.size() + 2), line1 + "\r\n");
  EXPECT_EQ(platform.errorOutput, "");
  EXPECT_NE(platform.output.find(std::string(kEpochRow) + "27001.00000000\r\nElement Set Number"), std::string::npos)
      << platform.output;
  EXPECT_EQ(platform.output.find("UTC"), std::string::npos);
}

TEST(EpochDateRunTest, OnATerminalTheEpochRowIsFollowedByItsDateAndAge) {
  MemoryFileSystem files;
  EmulatedTerminal terminal(100, 300);
  // Each answer typed as a key press of its own; Enter at the way back, then the name.
  const std::string keys = AnswersWithEpoch("2026-12-26T12:25:40.123Z") + "\rset.tle\r";
  for (std::size_t start = 0, end; (end = keys.find('\r', start)) != std::string::npos; start = end + 1) {
    terminal.Type(keys.substr(start, end + 1 - start));
  }
  EXPECT_EQ(RunProgram(terminal, files.Working(), files, {}, kNow), 0);
  const std::vector<std::string> rows = terminal.Rows();
  std::size_t row = 0;
  while (row < rows.size() && !rows[row].starts_with(kEpochRow)) ++row;
  ASSERT_LT(row + 2, rows.size());
  EXPECT_EQ(rows[row], std::string(kEpochRow) + "26360.51782550");
  EXPECT_EQ(rows[row + 1], std::string(42, ' ') + "2026-12-26 12:25:40 UTC, 2.7 days before now");
  EXPECT_TRUE(rows[row + 2].starts_with("Element Set Number")) << rows[row + 2];
}

}  // namespace
}  // namespace orbwrite
