// Whole runs in process with --heights: the orbit typed as its perigee and apogee
// heights, the set's eccentricity and mean motion worked out from them, on a file
// system in memory.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/parse_number.h"
#include "elements/line_columns.h"
#include "elements/orbit_heights.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/known_sets.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

constexpr std::size_t kPerigeeRow = 7, kApogeeRow = 10, kInclinationRow = 5;

// The worked example's answers with the inclination and the two heights in place of
// its own, each ended by CR.
std::string HeightAnswers(std::string_view inclination, std::string_view perigee, std::string_view apogee) {
  std::vector<std::string> answers = {"TESTSAT 1", "25544",    "98067A", "26123.5", "123",       "", "247.4619", "",
                                      "130.536",   "325.0288", "",       "563",     ".00012345", "", "12345-4"};
  answers[kInclinationRow] = inclination;
  answers[kPerigeeRow] = perigee;
  answers[kApogeeRow] = apogee;
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\r";
  return keys;
}

RunOptions Heights() {
  RunOptions options;
  options.heights = true;
  return options;
}

RunOptions HeightsFrom(const char* file) {
  RunOptions options = Heights();
  options.fromFile = file;
  options.outputFile = "out.tle";
  return options;
}

// The prompts of a redirected run's output, in order, from the first.
std::vector<std::string> Prompts(std::string_view output) {
  std::vector<std::string> prompts;
  for (std::size_t at = output.find("Enter Satellite Name"); (at = output.find("Enter ", at)) != std::string_view::npos; at += 6) {
    const std::size_t colon = output.find(':', at);
    prompts.emplace_back(output.substr(at, colon + 1 - at));
  }
  return prompts;
}

// The value of a field's columns in line 2 (the second line of `file` after a title).
double Line2Value(const std::string& file, const LineColumns& columns) {
  const std::size_t line2 = file.find("\n2 ") + 1;
  std::string text = file.substr(line2 + columns.first - 1, columns.width());
  if (columns.kind == ColumnsKind::kEccentricity) text.insert(0, ".");
  return ParseNumber(text);
}

// The heights 8th and 11th in prompt order, every other prompt in its place; the set
// written is the one whose SGP4 orbit has those heights (python-sgp4 reads 500.000 x
// 500.000 km and 300.000 x 1200.000 km from these lines), where the mean motion of a
// circle, sqrt(mu / a^3), would be 15.21938 for the first. Redirected, no line of
// heights follows the summary.
TEST(HeightsRunTest, TheHeightsAtPromptsEightAndElevenWriteTheOrbitSgp4Reads) {
  const std::string line1 = "1 25544U 98067A   26123.50000000  .00012345  00000-0  01234-3 0  1236";
  const struct {
    const char* inclination;
    const char* perigee;
    const char* apogee;
    const char* line2;
  } cases[] = {
      {"97.3", "500", "500", "2 25544  97.3000 247.4619 0000000 130.5360 325.0288 15.20928023  5636"},
      {"51.6", "300", "1200", "2 25544  51.6000 247.4619 0631301 130.5360 325.0288 14.42725860  5630"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line2);
    MemoryFileSystem files;
    ScriptedPlatform platform(HeightAnswers(c.inclination, c.perigee, c.apogee) + "set.tle\r");
    EXPECT_EQ(RunProgram(platform, files.Working(), files, Heights()), 0) << platform.errorOutput;
    EXPECT_EQ(files.ReadFile("set.tle"), "TESTSAT 1\r\n" + line1 + "\r\n" + c.line2 + "\r\n");
    const std::vector<std::string> prompts = Prompts(platform.output);
    ASSERT_EQ(prompts.size(), 16u);
    EXPECT_EQ(prompts[kInclinationRow], "Enter Inclination (DDD.DDDD):");
    EXPECT_EQ(prompts[kPerigeeRow], "Enter Perigee Height (km):");
    EXPECT_EQ(prompts[kPerigeeRow + 1], "Enter Arg of Perigee (DDD.DDDD):");
    EXPECT_EQ(prompts[kApogeeRow], "Enter Apogee Height (km):");
    EXPECT_EQ(prompts[kApogeeRow + 1], "Enter Epoch Rev/Orbit (NNN):");
    // The summary shows the set: its eccentricity and mean motion rows.
    EXPECT_NE(platform.output.find("Eccentricity (.NNNNNNN):"), std::string::npos);
    EXPECT_NE(platform.output.find("Mean Motion (NN.NNNNNNNN):"), std::string::npos);
    EXPECT_EQ(platform.output.find("Heights:"), std::string::npos);
    EXPECT_EQ(platform.errorOutput, "");
  }
}

// Heights that give no orbit end a redirected run at the height's answer, before any
// file is touched: status 255, one line on the standard error naming the field. The
// huge heights are doubtful first (warnings), then refused: an eccentricity that its
// seven digits round to 1 has no place in the set, and a mean motion that its eight
// decimals round to 0 is no orbit (both far beyond the Moon).
TEST(HeightsRunTest, HeightsThatGiveNoOrbitEndARedirectedRunBeforeTheFileIsTouched) {
  const struct {
    const char* perigee;
    const char* apogee;
    const char* lastErrorLine;
    const char* lastPrompt;
  } cases[] = {
      {"-0.001", "500", "orbwrite: Perigee Height: below the Earth's surface\n", "Enter Perigee Height (km):"},
      {"500", "499.999", "orbwrite: Apogee Height: below the perigee height\n", "Enter Apogee Height (km):"},
      {"1E308", "1.7E308", "orbwrite: Perigee Height: gives no orbit\n", "Enter Perigee Height (km):"},
      {"0", "1E12", "orbwrite: Apogee Height: gives no orbit\n", "Enter Apogee Height (km):"},
      {"1E10", "4E10", "orbwrite: Apogee Height: gives no orbit\n", "Enter Apogee Height (km):"},
      // A perigee whose circle is no orbit leaves no apogee to take: refused at once.
      {"4E10", "4E10", "orbwrite: Perigee Height: gives no orbit\n", "Enter Perigee Height (km):"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.perigee) + " x " + c.apogee);
    MemoryFileSystem files;
    files.PutFile("out.tle", kIss);
    RunOptions options = Heights();
    options.outputFile = "out.tle";
    ScriptedPlatform platform(HeightAnswers("51.6", c.perigee, c.apogee));
    EXPECT_EQ(RunProgram(platform, files.Working(), files, options), 255);
    EXPECT_TRUE(platform.errorOutput.ends_with(c.lastErrorLine)) << platform.errorOutput;
    EXPECT_EQ(files.ReadFile("out.tle"), kIss);
    EXPECT_EQ(Prompts(platform.output).back(), c.lastPrompt);
  }

  // A starting set that stands for no orbit (its mean motion negative) starts the
  // heights from nothing, which is refused until it changes.
  MemoryFileSystem files;
  files.PutFile("gp.tle",
                "NEG\r\n"
                "1 11111U 99001A   24003.00000000  .00000000  00000-0  00000-0 0    17\r\n"
                "2 11111  45.0000  10.0000 0010000  20.0000 340.0000 -0.00067030    15\r\n");
  ScriptedPlatform platform(std::string(15, '\r'));
  EXPECT_EQ(RunProgram(platform, files.Working(), files, HeightsFrom("gp.tle")), 255);
  EXPECT_TRUE(platform.errorOutput.ends_with(
      "orbwrite: Perigee Height: the set's eccentricity and mean motion give no orbit\n"))
      << platform.errorOutput;
  EXPECT_FALSE(files.Exists("out.tle"));
}

// With --from the heights start from those the set stands for: empty answers keep
// them, and with the inclination kept too the set's eccentricity and mean-motion
// columns are written as they stood, byte for byte (a near circle and an eccentric
// orbit). A changed inclination or height writes both columns anew, for the heights
// the answers then give (the kept heights, at 3 decimals, at the new inclination).
TEST(HeightsRunTest, AStartingSetKeepsItsColumnsUntilAHeightOrTheInclinationChanges) {
  for (const char* set : {kIss, kVanguard}) {
    MemoryFileSystem files;
    files.PutFile("gp.tle", set);
    ScriptedPlatform kept(std::string(15, '\r'));
    EXPECT_EQ(RunProgram(kept, files.Working(), files, HeightsFrom("gp.tle")), 0) << kept.errorOutput;
    EXPECT_EQ(files.ReadFile("out.tle"), set);
  }

  const std::string iss = kIss;
  const std::optional<OrbitHeights> issHeights =
      HeightsOfShape({Line2Value(iss, kEccentricityColumns), Line2Value(iss, kMeanMotionColumns)}, 51.6416);
  ASSERT_TRUE(issHeights);
  const struct {
    const char* what;
    std::size_t row;
    const char* answer;
    double inclination;
    OrbitHeights heights;
  } changes[] = {
      {"inclination", kInclinationRow, "60", 60, *issHeights},
      {"perigee", kPerigeeRow, "340", 51.6416, {340, issHeights->apogeeKm}},
      {"apogee", kApogeeRow, "400", 51.6416, {issHeights->perigeeKm, 400}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    files.PutFile("gp.tle", kIss);
    std::string keys;
    for (std::size_t i = 0; i < kElementFieldCount; ++i) keys += (i == c.row ? c.answer : "") + std::string("\r");
    ScriptedPlatform platform(keys);
    EXPECT_EQ(RunProgram(platform, files.Working(), files, HeightsFrom("gp.tle")), 0) << platform.errorOutput;
    const std::string written = files.ReadFile("out.tle");
    EXPECT_NE(Line2Value(written, kMeanMotionColumns), Line2Value(iss, kMeanMotionColumns)) << written;
    const std::optional<OrbitHeights> heights = HeightsOfShape(
        {Line2Value(written, kEccentricityColumns), Line2Value(written, kMeanMotionColumns)}, c.inclination);
    ASSERT_TRUE(heights);
    EXPECT_NEAR(heights->perigeeKm, c.heights.perigeeKm, 0.005) << written;
    EXPECT_NEAR(heights->apogeeKm, c.heights.apogeeKm, 0.005) << written;
  }
}

// Each answer of `answers` (each ended by CR) typed as a key press of its own.
void TypeAnswers(EmulatedTerminal& terminal, std::string_view answers) {
  for (std::size_t start = 0, end; (end = answers.find('\r', start)) != std::string_view::npos; start = end + 1) {
    terminal.Type(answers.substr(start, end + 1 - start));
  }
}

std::vector<std::string> RowsStartingWith(const EmulatedTerminal& terminal, std::string_view start) {
  std::vector<std::string> found;
  for (const std::string& row : terminal.Rows()) {
    if (row.starts_with(start)) found.push_back(row);
  }
  return found;
}

// On a terminal the way back is judged as the entry is: a perigee changed to above
// the apogee is asked again with the answer in the editor until it changes, and an
// inclination changed there writes the mean motion anew; each summary is followed by
// the heights the lines stand for.
TEST(HeightsRunTest, OnATerminalTheWayBackIsJudgedAndFollowedByTheHeights) {
  MemoryFileSystem files;
  EmulatedTerminal terminal(100, 400);
  TypeAnswers(terminal, HeightAnswers("97.3", "500", "500"));
  // The perigee: 600 refused, then 500 kept as it stood; the inclination 51.6.
  for (const char* keys : {"8\r", "\x7f\x7f\x7f" "600\r", "\r", "\x7f\x7f\x7f" "500\r", "6\r",
                           "\x7f\x7f\x7f\x7f" "51.6\r", "\r"}) {
    terminal.Type(keys);
  }
  RunOptions options = Heights();
  options.outputFile = "set.tle";
  EXPECT_EQ(RunProgram(terminal, files.Working(), files, options), 0);
  const std::string prompt = "Enter Perigee Height (km):" + std::string(16, ' ');
  EXPECT_EQ(RowsStartingWith(terminal, "Enter Perigee Height"),
            (std::vector<std::string>{prompt + "500", prompt + "600", prompt + "600", prompt + "500"}));
  EXPECT_EQ(RowsStartingWith(terminal, "Perigee Height:"),
            (std::vector<std::string>{"Perigee Height: above the apogee height",
                                      "Perigee Height: above the apogee height"}));
  EXPECT_EQ(RowsStartingWith(terminal, "Heights:"),
            std::vector<std::string>(3, "Heights: perigee 500.000 km, apogee 500.000 km (SGP4, above 6378.135 km)"));
  const std::string written = files.ReadFile("set.tle");
  EXPECT_EQ(Line2Value(written, kInclinationColumns), 51.6);
  EXPECT_NE(Line2Value(written, kMeanMotionColumns), 15.20928023) << written;
}

// A set pasted on a terminal starts the heights' prompts from the heights it stands
// for, as --from would: VANGUARD 1's, as python-sgp4 reads them from its lines
// (651.33220 x 3863.10946 km), to the metre; Enter through writes the set as it stood.
TEST(HeightsRunTest, APastedSetStartsTheHeightsFromThoseItStandsFor) {
  MemoryFileSystem files;
  EmulatedTerminal terminal(100, 200);
  terminal.Type("\x1b[200~" + std::string(kVanguard) + "\x1b[201~");
  for (std::size_t answer = 0; answer <= kElementFieldCount; ++answer) terminal.Type("\r");
  RunOptions options = Heights();
  options.outputFile = "out.tle";
  EXPECT_EQ(RunProgram(terminal, files.Working(), files, options), 0);
  EXPECT_EQ(files.ReadFile("out.tle"), kVanguard);
  EXPECT_EQ(RowsStartingWith(terminal, "Enter Perigee Height"),
            std::vector<std::string>{"Enter Perigee Height (km):                651.332"});
  EXPECT_EQ(RowsStartingWith(terminal, "Enter Apogee Height"),
            std::vector<std::string>{"Enter Apogee Height (km):                 3863.109"});
}

}  // namespace
}  // namespace orbwrite
