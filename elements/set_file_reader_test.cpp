#include "elements/set_file_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orbwrite {
namespace {

// Sound lines: an Alpha-5 number with signed drag terms, and a two-line set.
constexpr char kAlphaLine1[] = "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990";
constexpr char kAlphaLine2[] = "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340";
constexpr char kOldLine1[] = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06";
constexpr char kOldLine2[] = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135";

std::string Lines(const std::vector<std::string>& lines, const std::string& end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

std::string Summary(const SetFile& file) {
  std::string summary = file.refusal;
  for (const SetInFile& set : file.sets) {
    summary += "[" + std::string(set.name()) + "|" + std::to_string(*set.catalogueNumber()) + "|" +
               std::to_string(set.line1.number) + "]";
  }
  return summary;
}

TEST(ReadSetFileTest, FindsTwoAndThreeLineSetsWhateverTheLineEnds) {
  const struct {
    std::string bytes;
    const char* sets;
  } cases[] = {
      {Lines({kOldLine1, kOldLine2}, "\n"), "[|5|1]"},
      {Lines({"Vanguard 1", kOldLine1, kOldLine2}, "\r\n"), "[Vanguard 1|5|2]"},
      {Lines({"", "  ", "E SAT   ", kAlphaLine1, kAlphaLine2 + std::string("  "), "", kOldLine1, kOldLine2},
             "\r\n"),
       "[E SAT|148493|4][|5|7]"},
      {Lines({"X", kAlphaLine1}, "\n") + kAlphaLine2, "[X|148493|2]"},   // no last line end
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Summary(ReadSetFile(c.bytes, "f.tle")), c.sets) << c.bytes;
}

TEST(ReadSetFileTest, RefusesALineThatBelongsToNoSet) {
  const struct {
    std::string bytes;
    const char* refusal;
  } cases[] = {
      {Lines({"A", "B", kOldLine1, kOldLine2}, "\n"),
       "f.tle:1: not an element set: a line 1 and a line 2 do not follow this line"},
      {Lines({kOldLine1, "", kOldLine1, kOldLine2}, "\n"),
       "f.tle:1: not an element set: a line 2 does not follow this line 1"},
      {Lines({kOldLine1, kOldLine2, kOldLine2}, "\r\n"),
       "f.tle:3: not an element set: a line 1 does not come before this line 2"},
      {Lines({kOldLine1, kOldLine2, "trailing words"}, "\n"),
       "f.tle:3: not an element set: a line 1 and a line 2 do not follow this line"},
  };
  for (const auto& c : cases) EXPECT_EQ(Summary(ReadSetFile(c.bytes, "f.tle")), c.refusal);
}

// Every set's lines as text and offsets, then the refusal.
std::string Everything(const std::vector<SetInFile>& sets, const std::string& refusal) {
  std::string all;
  for (const SetInFile& set : sets) {
    for (const FileLine* line : {set.title ? &*set.title : nullptr, &set.line1, &set.line2}) {
      if (line == nullptr) continue;
      all += std::to_string(line->number) + "@" + std::to_string(line->begin) + "-" + std::to_string(line->end) +
             ":" + std::string(line->text) + "\n";
    }
  }
  return all + refusal;
}

// The reader's sets and refusal when the bytes come in pieces of `size`, the pieces
// overwritten once read, as a buffer that a file is read into is.
std::string ReadInPieces(const std::string& bytes, std::size_t size) {
  std::vector<SetInFile> sets;
  std::string texts;   // the sets' texts, taken while their views last
  SetFileReader reader("f.tle", [&](const SetInFile& set) {
    sets.push_back(set);
    texts += Everything({set}, "");
  });
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    std::string piece = bytes.substr(at, size);
    if (!reader.Read(piece)) break;
    piece.assign(piece.size(), '#');
  }
  // The sets before a refused line count for nothing, as the whole read drops them.
  const std::string refusal = reader.End();
  return refusal.empty() ? texts : refusal;
}

TEST(SetFileReaderTest, PiecesOfAnySizeReadAsTheWholeFile) {
  const std::string bom(kByteOrderMark);
  const std::string files[] = {
      Lines({"", "  ", "E SAT   ", kAlphaLine1, kAlphaLine2 + std::string("  "), "", kOldLine1, kOldLine2}, "\r\n"),
      Lines({"X", kAlphaLine1}, "\n") + kAlphaLine2,
      bom + Lines({"Vanguard 1", kOldLine1, kOldLine2}, "\r\n"),
      bom + "\n" + Lines({kOldLine1, kOldLine2}, "\n"),
      Lines({"A", "B", kOldLine1, kOldLine2}, "\n"),
      Lines({kOldLine1, kOldLine2, kOldLine2}, "\r\n"),
      Lines({"T", kOldLine1, kOldLine2, "trailing words"}, "\n"),
  };
  for (const std::string& bytes : files) {
    const SetFile whole = ReadSetFile(bytes, "f.tle");
    for (std::size_t size : {1, 2, 3, 4, 70, 1000}) {
      EXPECT_EQ(ReadInPieces(bytes, size), Everything(whole.sets, whole.refusal)) << size << "\n" << bytes;
    }
  }
}

TEST(SetFileReaderTest, StopsAtTheFirstLineThatBelongsToNoSet) {
  SetFileReader reader("f.tle", [](const SetInFile&) { ADD_FAILURE() << "no set here"; });
  EXPECT_TRUE(reader.Read("junk\n"));
  EXPECT_FALSE(reader.Read("more junk\n"));
  EXPECT_FALSE(reader.Read(Lines({kOldLine1, kOldLine2}, "\n")));
  EXPECT_EQ(reader.End(), "f.tle:1: not an element set: a line 1 and a line 2 do not follow this line");
}

// The sets among a bulletin's text, read in pieces of any size: "[name|number|line]"
// for each, then how many lines of text were skipped.
std::string AmongText(const std::string& bytes, std::size_t pieceSize) {
  std::string summary;
  SetFileReader reader("b.txt", [&summary](const SetInFile& set) {
    summary += "[" + std::string(set.name()) + "|" + std::to_string(*set.catalogueNumber()) + "|" +
               std::to_string(set.line1.number) + "]";
  }, TextBetweenSets::kSkipped);
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) EXPECT_TRUE(reader.Read(bytes.substr(at, pieceSize)));
  EXPECT_EQ(reader.End(), "");
  return summary + " " + std::to_string(reader.TextLinesSkipped());
}

TEST(SetFileReaderTest, AmongTextTakesTheSetsAndCountsEveryOtherLine) {
  const std::string keyLine1 = "1 AAAAAU 00  0  0 BBBBB.BBBBBBBB  .CCCCCCCC  00000-0  00000-0 0  DDDZ";
  const std::string keyLine2 = "2 AAAAA EEE.EEEE FFF.FFFF GGGGGGG HHH.HHHH III.IIII JJ.JJJJJJJJKKKKKZ";
  const struct {
    std::string bytes;
    const char* read;
  } cases[] = {
      // A bulletin: header, the key (no catalogue number), three sets, /EX.
      {Lines({"SB KEPS @ AMSAT", "", "Decode with this key:", keyLine1, keyLine2, "", "AO-07", kOldLine1, kOldLine2,
              "E SAT", kAlphaLine1, "", kAlphaLine2, "", kOldLine1, kOldLine2, "/EX"},
             "\r\n"),
       "[AO-07|5|8][E SAT|148493|11][|5|15] 5"},
      // A title stands just before its line 1: a blank line between makes it text.
      {Lines({"Header", "", kOldLine1, kOldLine2}, "\n"), "[|5|3] 1"},
      // A line 1 that no line 2 follows is text, and so is its title; the key line is
      // never a title.
      {Lines({"T", kOldLine1, "X", kAlphaLine1, kAlphaLine2, keyLine1, kOldLine1, kOldLine2}, "\n"),
       "[X|148493|4][|5|7] 3"},
      {Lines({kOldLine2, kOldLine1}, "\n") + "words", " 3"},
      {Lines({kOldLine1, kOldLine2}, "\n"), "[|5|1] 0"},
  };
  for (const auto& c : cases) {
    for (std::size_t size : {1, 3, 70, 10000}) EXPECT_EQ(AmongText(c.bytes, size), c.read) << size << "\n" << c.bytes;
  }
  EXPECT_EQ(TextSkippedMessage("amsat.txt", 23), "amsat.txt: 23 lines of text that are no set skipped");
  EXPECT_EQ(TextSkippedMessage("amsat.txt", 1), "amsat.txt: 1 line of text that is no set skipped");
}

// A byte-order mark before the first line is no part of it: a two-line set behind it
// is read, a title behind it is the name, and the set begins after it. Anywhere else
// it is a line's own bytes.
TEST(SetFileReaderTest, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
  const std::string bom(kByteOrderMark);
  const struct {
    std::string bytes;
    const char* sets;
    std::size_t firstBegin;
  } cases[] = {
      {bom + Lines({kOldLine1, kOldLine2}, "\r\n"), "[|5|1]", 3},
      {bom + Lines({"Vanguard 1", kOldLine1, kOldLine2}, "\n"), "[Vanguard 1|5|2]", 3},
      {bom + "\r\n" + Lines({"Vanguard 1", kOldLine1, kOldLine2}, "\r\n"), "[Vanguard 1|5|3]", 5},
      {Lines({"X", bom + kOldLine1, kOldLine2}, "\n"),
       "f.tle:1: not an element set: a line 1 and a line 2 do not follow this line", 0},
  };
  for (const auto& c : cases) {
    const SetFile file = ReadSetFile(c.bytes, "f.tle");
    EXPECT_EQ(Summary(file), c.sets);
    if (!file.sets.empty()) {
      EXPECT_EQ(file.sets[0].begin(), c.firstBegin);
    }
  }
  const ChosenSet chosen = ChooseSet(bom + Lines({"Vanguard 1", kOldLine1, kOldLine2}, "\n"), "vanguard 1", "f");
  ASSERT_TRUE(chosen.set);
  EXPECT_EQ(chosen.set->name(), "Vanguard 1");
}

std::string CheckOf(const std::string& line1, const std::string& line2) {
  const std::string bytes = Lines({"SAT", line1, line2}, "\n");
  const SetFile file = ReadSetFile(bytes, "f.tle");
  EXPECT_EQ(file.refusal, "");
  return file.sets.empty() ? "no set" : CheckSet(file.sets[0], "f.tle");
}

std::string With(std::string line, std::size_t column, std::string_view text) {
  return line.replace(column - 1, text.size(), text);
}

// A name is the same whatever its blanks at the ends, its case and the "0 " of the
// three-line style; a "0" that is the whole name, or "0" before a letter, stays.
TEST(SatelliteNameTest, NamesCompareWithoutTheirBlanksCaseAndThreeLineMark) {
  EXPECT_EQ(NameInTitle("0 ISS (ZARYA)"), "ISS (ZARYA)");
  EXPECT_EQ(NameInTitle("  0   NOAA 19 "), "NOAA 19");
  EXPECT_EQ(NameInTitle("0"), "0");
  EXPECT_EQ(NameInTitle("0X"), "0X");
  EXPECT_TRUE(SameSatelliteName("0 NOAA 19", " noaa 19"));
  EXPECT_FALSE(SameSatelliteName("NOAA 15", "NOAA 19"));
  EXPECT_FALSE(SameSatelliteName("NOAA 1", "NOAA 19"));
}

TEST(CheckSetTest, NamesTheLineAndColumnsOfTheFirstFault) {
  const struct {
    std::string line1, line2;
    const char* fault;
  } cases[] = {
      {kAlphaLine1, kAlphaLine2, ""},
      {kOldLine1, kOldLine2, ""},
      {With(kOldLine1, 69, "7"), kOldLine2,
       "f.tle:2: column 69 of line 1 is the check digit 7, but the line's digits give 6"},
      {kOldLine1, With(kOldLine2, 69, "x"), "f.tle:3: column 69 of line 2 is not a check digit; the line's digits give 5"},
      {kOldLine1, std::string(kOldLine2).substr(0, 68), "f.tle:3: line 2 has 68 characters, not 69"},
      {kOldLine1 + std::string("0"), kOldLine2, "f.tle:2: line 1 has 70 characters, not 69"},
      {kOldLine1, With(With(kOldLine2, 7, "6"), 69, "6"),
       "f.tle:3: columns 3-7 of line 2 hold the catalogue number 00006, line 1 00005"},
      {With(kOldLine1, 19, "0017x"), kOldLine2,
       "f.tle:2: columns 19-32 of line 1 (Epoch Time) cannot be read: \"0017x.78495062\""},
      {kOldLine1, With(kOldLine2, 27, "18596 7"),
       "f.tle:3: columns 27-33 of line 2 (Eccentricity) cannot be read: \"18596 7\""},
      {With(kOldLine1, 55, "2809x"), kOldLine2,
       "f.tle:2: columns 54-61 of line 1 (BSTAR) cannot be read: \" 2809x-3\""},
      {With(kOldLine1, 3, "I0005"), kOldLine2,
       "f.tle:2: columns 3-7 of line 1 (NORAD Number) cannot be read: \"I0005\""},
      {kOldLine1, With(kOldLine2, 64, "41.35"),
       "f.tle:3: columns 64-68 of line 2 (Epoch Rev/Orbit) cannot be read: \"41.35\""},
      {kOldLine1, With(kOldLine2, 26, "1"), "f.tle:3: column 26 of line 2 is not blank"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckOf(c.line1, c.line2), c.fault) << c.line1 << "\n" << c.line2;
}

TEST(ChooseSetTest, TakesTheSetThatSatNamesByNumberOrName) {
  const std::string bytes =
      Lines({"ISS (ZARYA)", kOldLine1, kOldLine2, " e sat ", kAlphaLine1, kAlphaLine2,
             "DEB", kOldLine1, kOldLine2, "deb", With(With(kOldLine1, 7, "6"), 69, "7"),
             With(With(kOldLine2, 7, "6"), 69, "6"), "E2", kAlphaLine1, kAlphaLine2},
            "\n");
  ASSERT_EQ(ReadSetFile(bytes, "f.tle").refusal, "");
  const struct {
    const char* sat;
    const char* chosen;   // the title of the set taken, or the refusal
    const char* warning;
  } cases[] = {
      // The set not taken is named by its number as its lines write it.
      {"5", "ISS (ZARYA)", "f.tle:8: another set of catalogue number 00005 is not used"},
      {" 00006 ", "deb", ""},
      {"148493", " e sat", "f.tle:14: another set of catalogue number E8493 is not used"},
      {"E8493", " e sat", "f.tle:14: another set of catalogue number E8493 is not used"},
      {"e8493", " e sat", "f.tle:14: another set of catalogue number E8493 is not used"},
      {"iss (zarya)", "ISS (ZARYA)", ""},
      {"  E SAT", " e sat", ""},
      {"7", "f.tle holds no set of catalogue number 7", ""},
      {"HST", "f.tle holds no set named HST", ""},
      {"Deb", "2 sets in f.tle are named Deb: choose one with --sat NUMBER\n  00005 DEB\n  00006 deb", ""},
  };
  for (const auto& c : cases) {
    const ChosenSet chosen = ChooseSet(bytes, c.sat, "f.tle");
    EXPECT_EQ(chosen.set ? std::string(chosen.set->name()) : chosen.refusal, c.chosen) << c.sat;
    EXPECT_EQ(chosen.warning, c.warning) << c.sat;
  }
}

// A number copied from line 1's columns 3-8 keeps its classification letter; any
// other letter behind a number makes the text a name.
TEST(ChooseSetTest, ANumberMayHaveItsClassificationLetterBehindIt) {
  const struct {
    const char* sat;
    std::optional<std::int32_t> number;
  } cases[] = {
      {"25544U", 25544}, {" 25544c ", 25544}, {"5S", 5},      {"E8493U", 148493}, {"e8493u", 148493},
      {"E8493", 148493}, {"25544X", {}},      {"U", {}},      {"25544UU", {}},    {"E849U", {}},
      {"ISS", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CatalogueNumberNamed(c.sat), c.number) << c.sat;
  const std::string bytes = Lines({"25544U", kOldLine1, kOldLine2, "E SAT", kAlphaLine1, kAlphaLine2}, "\n");
  EXPECT_EQ(ChooseSet(bytes, "e8493u", "f.tle").set->name(), "E SAT");
  EXPECT_EQ(ChooseSet(bytes, "00005U", "f.tle").set->name(), "25544U");
  EXPECT_EQ(ChooseSet(bytes, "25544U", "f.tle").refusal, "f.tle holds no set of catalogue number 25544U");
}

// A text that is no set's whole name chooses the one set whose name starts with it,
// named in a note; a whole name wins over the longer names it starts, wherever they
// stand, and a start that several names share is refused with them listed.
TEST(ChooseSetTest, TheStartOfANameChoosesTheOneSetItBegins) {
  const std::string bytes = Lines({"0 ISS (ZARYA)", kOldLine1, kOldLine2, "NOAA 19", kAlphaLine1, kAlphaLine2,
                                   "noaa 1", kOldLine1, kOldLine2, "NOAA 15", kAlphaLine1, kAlphaLine2},
                                  "\n");
  const struct {
    const char* sat;
    const char* chosen;   // the title of the set taken, or the refusal
    const char* note;
  } cases[] = {
      {"iss", "0 ISS (ZARYA)", "--sat iss: chose 00005 ISS (ZARYA)"},
      {" 0 ISS (Z ", "0 ISS (ZARYA)", "--sat 0 ISS (Z: chose 00005 ISS (ZARYA)"},
      {"NOAA 1", "noaa 1", ""},
      {"noaa 19", "NOAA 19", ""},
      {"NOAA 19 B", "f.tle holds no set named NOAA 19 B", ""},
      {"Noaa", "3 sets in f.tle have names that start with Noaa: choose one with --sat NUMBER\n"
               "  E8493 NOAA 19\n  00005 noaa 1\n  E8493 NOAA 15", ""},
  };
  for (const auto& c : cases) {
    const ChosenSet chosen = ChooseSet(bytes, c.sat, "f.tle");
    EXPECT_EQ(chosen.set ? std::string(chosen.set->name()) : chosen.refusal, c.chosen) << c.sat;
    EXPECT_EQ(chosen.note, c.note) << c.sat;
    EXPECT_EQ(chosen.warning, "") << c.sat;
  }
}

// The set chosen holds its own lines: the pieces the file came in are gone by then.
TEST(ChooseSetTest, TheSetChosenOutlivesThePiecesItCameIn) {
  const std::string bytes = Lines({"FIRST", kOldLine1, kOldLine2, "E SAT", kAlphaLine1, kAlphaLine2}, "\n");
  SetChooser chooser("e sat", "f.tle");
  SetFileReader reader("f.tle", [&chooser](const SetInFile& set) { chooser.Take(set); });
  for (std::size_t at = 0; at < bytes.size(); at += 5) {
    std::string piece = bytes.substr(at, 5);
    reader.Read(piece);
    piece.assign(piece.size(), '#');
  }
  const ChosenSet chosen = chooser.Choose(reader.End());
  ASSERT_TRUE(chosen.set);
  EXPECT_EQ(chosen.set->name(), "E SAT");
  EXPECT_EQ(chosen.set->line1.text, kAlphaLine1);
  EXPECT_EQ(chosen.set->line2.text, kAlphaLine2);
  EXPECT_EQ(chosen.set->line1.number, 5u);
  EXPECT_EQ(CheckSet(*chosen.set, "f.tle"), "");
}

TEST(ChooseSetTest, AFileOfAnythingButSetsIsRefusedAsNoSetFile) {
  const ChosenSet chosen = ChooseSet(Lines({kOldLine1, "words"}, "\n"), "5", "f.tle");
  EXPECT_FALSE(chosen.set);
  EXPECT_EQ(chosen.setsInFile, 0u);
  EXPECT_EQ(chosen.refusal,
            "f.tle:1: not an element set: a line 2 does not follow this line 1; f.tle is not an element set file");
}

TEST(ChooseSetTest, WithoutSatTakesTheOnlySetAndListsSeveral) {
  EXPECT_EQ(ChooseSet(Lines({kOldLine1, kOldLine2}, "\n"), "", "f").set->line1.number, 1u);
  EXPECT_EQ(ChooseSet("\n\n", "", "f").refusal, "f holds no element set");

  std::vector<std::string> lines;
  for (int i = 1; i <= 7; ++i) {
    lines.insert(lines.end(), {"SAT " + std::to_string(i), kOldLine1, kOldLine2});
  }
  const std::string bytes = Lines(lines, "\r\n");
  EXPECT_EQ(ChooseSet(bytes, "", "f").refusal,
            "f holds 7 element sets: choose one with --sat NUMBER or --sat NAME\n"
            "  00005 SAT 1\n  00005 SAT 2\n  00005 SAT 3\n  00005 SAT 4\n  00005 SAT 5\n"
            "  and 2 more (orbwrite --list f lists them all)");
}

}  // namespace
}  // namespace orbwrite
