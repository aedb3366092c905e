/*
 * Pins down the whole-file check on small files built in memory. The files are put together from
 * two sound sets, and a line is spoiled by cutting it, adding to it, or changing columns through a
 * helper that renews the check digit, so that the intended fault is not joined by a checksum one.
 * The faults found are flattened into one string and compared whole, so a missing, extra or
 * misplaced fault fails a test. Set counts and epoch values are compared directly.
 */
#include "elements/set_file_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "elements/line_checksum.h"

namespace orbwrite {
namespace {

// Sound lines: a two-line set of catalogue number 5 and one of an Alpha-5 number.
constexpr char kOldLine1[] = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06";
constexpr char kOldLine2[] = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135";
// An Alpha-5 number's first letter stands for the ten-thousands, E for 14, so E8493 is 148493. It
// differs from the other pair's 00005, so both pairs can stand in one file without a repeated
// number.
constexpr char kAlphaLine1[] = "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990";
constexpr char kAlphaLine2[] = "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340";

// The last line gets `end` too, so a file whose last line has no line end needs that line appended
// to the result. Joining two calls with different ends gives a file of mixed line ends.
std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// `line` with `text` from `column` on, its check digit made anew: a change that is no
// fault of the check digit's.
std::string With(std::string line, std::size_t column, std::string_view text) {
  // As many characters go as come in, so the later columns keep their places. `column` counts from
  // 1.
  line.replace(column - 1, text.size(), text);
  // Drops the old check digit in column 69; the new one would otherwise become a 70th character.
  line.resize(68);
  AppendChecksum(line);
  return line;
}

// The order of the faults is kept and becomes part of what is compared. `setBegin` is left out, so
// a wrong one does not show here.
std::string Described(const std::vector<SetFileFault>& faults) {
  std::string text;
  for (const SetFileFault& fault : faults) {
    text += std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + fault.text + "\n";
  }
  return text;
}

TEST(SetFileFaultsTest, ASoundFileHasNone) {
  const std::string bytes =
      Lines({"", "ISS (ZARYA)  ", kOldLine1, kOldLine2 + std::string("  "), "", kAlphaLine1}, "\r\n") + kAlphaLine2;
  EXPECT_EQ(Described(SetFileFaults(bytes)), "");
  EXPECT_EQ(Described(SetFileFaults("")), "");
}

TEST(SetFileFaultsTest, NamesEachFaultWithItsLineAndColumn) {
  const std::string old1 = kOldLine1, old2 = kOldLine2, alpha1 = kAlphaLine1, alpha2 = kAlphaLine2;
  const struct {
    std::string bytes;
    // The whole text expected, not a part of it: a row with one fault also shows that the damage
    // sets off no second one. Empty means the file must pass.
    const char* fault;
  } cases[] = {
      {Lines({"A", old1, old2.substr(0, 68)}), "3:1: line 2 has 68 characters, not 69\n"},
      {Lines({"A", old1.substr(0, 68) + "7", old2}),
       "2:69: column 69 of line 1 is the check digit 7, but the line's digits give 6\n"},
      {Lines({"A", old1, With(old2, 1, "3")}), "3:1: column 1 of line 2 is \"3\", not its line number 2\n"},
      {Lines({With(old1, 1, "2"), old2}), "1:1: column 1 of line 1 is \"2\", not its line number 1\n"},
      {Lines({"A", old1, With(old2, 7, "6")}),
       "3:3: columns 3-7 of line 2 hold the catalogue number 00006, line 1 00005\n"},
      {Lines({"A", With(old1, 19, "0017x"), old2}),
       "2:19: columns 19-32 of line 1 (Epoch Time) cannot be read: \"0017x.78495062\"\n"},
      {Lines({"A", old1, With(old2, 26, "1")}), "3:26: column 26 of line 2 is not blank\n"},
      {Lines({"1 X", old1, old2}), "1:1: the title reads as line 1 of a set (it begins \"1 \")\n"},
      {"\xEF\xBB\xBF" + Lines({"A", old1, old2}), "1:1: a UTF-8 byte-order mark (EF BB BF) begins the file\n"},
      // A mark inside the file, as `cat` of two files leaves it: in a title, before a line 1.
      {Lines({old1, old2}) + "\xEF\xBB\xBF" + Lines({"A", alpha1, alpha2}),
       "3:1: column 1 holds a UTF-8 byte-order mark (EF BB BF), which belongs only at the file's start\n"},
      {Lines({old1, old2}) + "\xEF\xBB\xBF" + Lines({alpha1, alpha2}),
       "3:1: column 1 holds a UTF-8 byte-order mark (EF BB BF), which belongs only at the file's start\n"
       "3:1: text between sets: a line 1 and a line 2 do not follow this line\n"
       "4:1: text between sets: a line 1 does not come before this line 2\n"},
      {Lines({"ISS\xC2\xA0(ZARYA)", old1, old2}),
       "1:4: column 4 holds a non-breaking space (UTF-8 C2 A0), not a blank\n"},
      {Lines({"ISS\xA0(ZARYA)\xA0", old1, old2}),
       "1:4: column 4 holds a non-breaking space (byte A0), not a blank (2 in this line)\n"},
      {Lines({"ISS\t1", old1, old2}), "1:4: column 4 holds a tab, not blanks\n"},
      {Lines({"IS\rS", old1, old2}), "1:3: column 3 holds a carriage return that ends no line\n"},
      {Lines({"A", old1}, "\r\n") + Lines({old2}, "\n"),
       "3:1: this line ends with LF, line 1 with CR LF: one file, two kinds of line end\n"},
      {Lines({"junk", "A", old1, old2}), "1:1: text between sets: a line 1 and a line 2 do not follow this line\n"},
      {Lines({old1, old2, old2}), "3:1: text between sets: a line 1 does not come before this line 2\n"},
      {Lines({old1, "E", alpha1, alpha2}), "1:1: text between sets: a line 2 does not follow this line 1\n"},
      {Lines({"A", old1, old2, "a", old1, old2}), "5:3: catalogue number 00005 stands twice: line 2 has it too\n"},
      {Lines({"A", old1, old2, old1, old2}), "4:3: catalogue number 00005 stands twice: line 2 has it too\n"},
      {Lines({"A", old1, old2, "B", old1, old2}),
       "5:3: catalogue number 00005 stands twice: line 2 has it too, named A\n"},
      {Lines({"0 A DEB", old1, old2, "a deb", alpha1, alpha2}), ""},   // one name, two pieces: no fault
  };
  for (const auto& c : cases) EXPECT_EQ(Described(SetFileFaults(c.bytes)), c.fault) << c.bytes;
}

// The check goes on past each fault, at the next line that can begin a set, and names
// the faults in the order of the lines, those of one set found at its end too.
TEST(SetFileFaultsTest, NamesEveryFaultOfTheFileInOrder) {
  const std::string old1 = kOldLine1, old2 = kOldLine2, alpha1 = kAlphaLine1, alpha2 = kAlphaLine2;
  const std::string bytes = Lines({
      "SAT A", old1.substr(0, 68) + "0", old2.substr(0, 68),   // 1-3
      "stray words", "more stray", old2,                       // 4-6
      "SAT\tB", With(alpha1, 9, "X"), alpha2 + "\t",           // 7-9
      "SAT C", old1, old2, "", old1,                           // 10-14
  });
  EXPECT_EQ(Described(SetFileFaults(bytes)),
            "2:69: column 69 of line 1 is the check digit 0, but the line's digits give 6\n"
            "3:1: line 2 has 68 characters, not 69\n"
            "4:1: text between sets: a line 1 and a line 2 do not follow this line\n"
            "5:1: text between sets: a line 1 and a line 2 do not follow this line\n"
            "6:1: text between sets: a line 1 does not come before this line 2\n"
            "7:4: column 4 holds a tab, not blanks\n"
            "8:9: column 9 of line 1 is not blank\n"
            "9:1: line 2 has 70 characters, not 69\n"
            "9:70: column 70 holds a tab, not blanks\n"
            "11:3: catalogue number 00005 stands twice: line 2 has it too, named SAT A\n"
            "14:1: text between sets: a line 2 does not follow this line 1\n");
}

// The faults name the set they belong to, so that the sets at fault can be counted.
TEST(SetFileFaultsTest, CountsTheSetsAtFaultButOne) {
  const std::string old1 = kOldLine1, old2 = kOldLine2, alpha1 = kAlphaLine1, alpha2 = kAlphaLine2;
  const std::string bytes = Lines({"A", With(old1, 9, "x"), old2.substr(0, 60),   // two faults, begins at 0
                                   "B", alpha1, alpha2,                          // sound
                                   "C", alpha1, With(alpha2, 26, "1")});         // number twice, a blank
  const std::vector<SetFileFault> faults = SetFileFaults(bytes);
  // Stops the test here on another count, since the indexing below would run past the vector's
  // end.
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_EQ(faults[0].setBegin, 0u);
  EXPECT_EQ(faults[1].setBegin, 0u);
  EXPECT_EQ(faults[2].setBegin, bytes.find("C\n"));
  EXPECT_EQ(faults[3].setBegin, bytes.find("C\n"));
  // No set begins at kNoSet, so none is skipped: four faults, but two sets. Skipping offset 0
  // leaves only C, which is why 0 could not serve as the "no set" value.
  EXPECT_EQ(SetsWithFaults(bytes, kNoSet), 2u);
  EXPECT_EQ(SetsWithFaults(bytes, 0), 1u);
  EXPECT_EQ(SetsWithFaults(bytes, bytes.find("C\n")), 1u);
  EXPECT_EQ(SetsWithFaults(Lines({"B", alpha1, alpha2}), kNoSet), 0u);
}

TEST(EpochDaysTest, ReadsTheTwoDigitYearAndTheDayOfTheYear) {
  // Days count from 1, so day 1.5 is half a day after the year's first midnight.
  EXPECT_EQ(EpochDays("70001.50000000"), 0.5);
  EXPECT_EQ(EpochDays("00001.00000000"), 10957.0);
  // 13 years of 365 days and the leap days of 1960, 1964 and 1968 make 4748 days before 1970.
  EXPECT_EQ(EpochDays("57001.00000000"), -4748.0);   // 1957
  EXPECT_EQ(EpochDays("56001.00000000"), 31411.0);   // 2056
  // The fraction may be missing. Day 60 is 31 days of January and 29 of February: 19723 days up to
  // 2024, and 59 more.
  EXPECT_EQ(EpochDays("24060"), 19782.0);            // 2024-02-29
  // A sign, a leading blank, a letter, a second point, a year without a day and a lone digit are
  // each refused, not read in part.
  for (const char* text : {"-0179.78495062", " 0179.7849506", "0017x.78495062", "00179..7849506", "24", "7"}) {
    EXPECT_EQ(EpochDays(text), std::nullopt) << text;
  }
}

TEST(SetFileFaultsTest, AnEpochOlderThanTheAgeAllowedIsAFault) {
  using namespace std::chrono;
  // A fixed `now` keeps the expected ages the same whenever the test runs.
  const system_clock::time_point now = sys_days(year(2024) / January / 31) + hours(12);
  const std::string old1 = kOldLine1, old2 = kOldLine2;
  // The number goes into both lines, or they would disagree. `epoch` must have 14 characters to
  // fill columns 19-32, since a shorter one leaves old digits behind it.
  auto set = [&](const char* epoch, const char* number) {
    return "SAT " + std::string(number) + "\n" + With(With(old1, 19, epoch), 3, number) + "\n" +
           With(old2, 3, number) + "\n";
  };
  const std::string bytes = set("24001.50000000", "00001") + set("24030.50000000", "00002") +
                            set("99365.00000000", "00003") + set("56001.00000000", "00004") +
                            set("+4001.5000000 ", "00005");
  EXPECT_EQ(Described(SetFileFaults(bytes, EpochAgeLimit{29.5, now})),
            "2:19: the epoch 24001.50000000 is 30.00 days old\n"
            "8:19: the epoch 99365.00000000 is 8797.50 days old\n"
            "14:19: the epoch +4001.5000000 is no YYDDD.DDDDDDDD date: its age is not known\n");
  // Thirty days old is not older than thirty days.
  EXPECT_EQ(Described(SetFileFaults(bytes, EpochAgeLimit{30, now})),
            "8:19: the epoch 99365.00000000 is 8797.50 days old\n"
            "14:19: the epoch +4001.5000000 is no YYDDD.DDDDDDDD date: its age is not known\n");
  // Without a limit even the epoch with the plus sign passes: it is a fault only when an age is
  // asked for.
  EXPECT_EQ(Described(SetFileFaults(bytes)), "");
}

}  // namespace
}  // namespace orbwrite
