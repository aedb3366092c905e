// --check and --list through their program-level function, on a file system in memory.

#include "program/check_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "testing/memory_file_system.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

constexpr char kVanguard[] =
    "VANGUARD 1\r\n"
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\r\n"
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n";
constexpr char kAlpha[] =
    "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990\r\n"
    "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340\r\n";

struct Answer {
  int status;
  std::string output;
  std::string error;
};

class CheckFileTest : public ::testing::Test {
 protected:
  Answer Run(FileQuery::Kind kind, const std::string& file, std::optional<double> maxAgeDays = std::nullopt) {
    Answer answer{0, "", ""};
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
  files_.PutFile("huge.tle", std::string(kMostBytesRead + 1, '\n'));
  const struct {
    const char* file;
    std::optional<double> maxAgeDays;
    int status;
    const char* output;
    const char* error;
  } cases[] = {
      {"sound.tle", std::nullopt, 0, "", ""},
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
    SCOPED_TRACE(c.file);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.output, c.output);
    EXPECT_EQ(answer.error, c.error);
  }
}

TEST_F(CheckFileTest, ListGivesEachSetsNumberNameAndEpochOrRefusesTheFile) {
  files_.PutFile("sats.tle", std::string(kVanguard) + "\r\n" + kAlpha + "0 E SAT \r\n" + kAlpha);
  files_.PutFile("mixed.tle", std::string(kVanguard) + "Dear operator,\n");
  const struct {
    const char* file;
    int status;
    const char* output;
    const char* error;
  } cases[] = {
      {"sats.tle", 0, "5\tVANGUARD 1\t00179.78495062\n148493\t\t23001.50000000\n148493\tE SAT\t23001.50000000\n", ""},
      {"mixed.tle", 255, "",
       "orbwrite: mixed.tle:4: not an element set: a line 1 and a line 2 do not follow this line; "
       "mixed.tle is not an element set file\n"},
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

}  // namespace
}  // namespace orbwrite
