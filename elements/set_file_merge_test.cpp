#include "elements/set_file_merge.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/set_file_reader.h"

namespace orbwrite {
namespace {

constexpr char kLine1Of5[] = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06";
constexpr char kLine2Of5[] = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135";
constexpr char kLine1Of25544[] = "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237";
constexpr char kLine2Of25544[] = "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630";
constexpr char kNewLine1Of5[] = "1 00005U 58002B   24001.00000000  .00000023  00000-0  28098-3 0    05";
constexpr char kNewLine2Of5[] = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135";

std::string Set(const std::string& title, const char* line1, const char* line2, const char* end) {
  return title + end + line1 + end + line2 + end;
}

TEST(AddSetToFileTest, ReplacesTheSetOfItsNumberOrAppendsKeepingEveryOtherByte) {
  const std::string iss = Set("ISS", kLine1Of25544, kLine2Of25544, "\n");
  const std::string issCrLf = Set("ISS", kLine1Of25544, kLine2Of25544, "\r\n");
  const struct {
    const char* what;
    std::string old;
    std::string expected;
    const char* title = "VANGUARD 1";
  } cases[] = {
      {"a new file", "", Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\r\n")},
      {"a file of blank lines", "\n\n", "\n\n" + Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\n")},
      {"appended to an LF file", iss, iss + Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\n")},
      {"appended after a last line without its end", issCrLf.substr(0, issCrLf.size() - 2),
       issCrLf + Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\r\n")},
      {"appended after a last line ended by a carriage return alone", iss.substr(0, iss.size() - 1) + "\r",
       iss.substr(0, iss.size() - 1) + "\r\n" + Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\n")},
      {"replaced in the middle, blanks and odd line ends kept",
       iss + "\n  \r\n" + std::string(kLine1Of5) + "   \n" + kLine2Of5 + "\n\n" + issCrLf,
       iss + "\n  \r\n" + Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\n") + "\n" + issCrLf},
      {"a three-line set replaced whole", Set("old name", kLine1Of5, kLine2Of5, "\r\n") + issCrLf,
       Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\r\n") + issCrLf},
      // A set without a name goes in as its two lines, in place and at the end.
      {"a two-line set replaced by one without a name",
       iss + kLine1Of5 + "\n" + kLine2Of5 + "\n" + iss,
       iss + kNewLine1Of5 + "\n" + kNewLine2Of5 + "\n" + iss, ""},
      {"a three-line set replaced by one without a name", Set("old name", kLine1Of5, kLine2Of5, "\r\n"),
       std::string(kNewLine1Of5) + "\r\n" + kNewLine2Of5 + "\r\n", ""},
      {"one without a name appended", iss, iss + kNewLine1Of5 + "\n" + kNewLine2Of5 + "\n", ""},
      {"one without a name in a new file", "", std::string(kNewLine1Of5) + "\r\n" + kNewLine2Of5 + "\r\n", ""},
  };
  for (const auto& c : cases) {
    const SetFileUpdate update = AddSetToFile(c.old, "f.tle", c.title, kNewLine1Of5, kNewLine2Of5);
    EXPECT_EQ(update.refusal, "") << c.what;
    EXPECT_EQ(update.warning, "") << c.what;
    EXPECT_EQ(update.contents, c.expected) << c.what;
  }
}

// A new or changed title follows the file's titles: the three-line style's "0 " when
// its first title line has it, none in a file of sets without titles, the name as
// given where the first title is a plain name. A title as it stood is written whole
// in any file.
TEST(AddSetToFileTest, ANewTitleFollowsTheFilesTitles) {
  const std::string marked = Set("0 ISS", kLine1Of25544, kLine2Of25544, "\n");
  const std::string plain = Set("ISS", kLine1Of25544, kLine2Of25544, "\n");
  const std::string twoLine = std::string(kLine1Of25544) + "\n" + kLine2Of25544 + "\n";
  const struct {
    const char* what;
    std::string old;
    const char* title;
    bool asItStood;
    const char* written;   // the title line the set goes in with; empty: none
  } cases[] = {
      {"three-line style", marked, "VANGUARD 1", false, "0 VANGUARD 1"},
      {"three-line style, a name typed with its 0", marked, "0  VANGUARD 1", false, "0 VANGUARD 1"},
      {"three-line style first, plain titles after", marked + plain, "VANGUARD 1", false, "0 VANGUARD 1"},
      {"a plain title first, marked ones after", plain + marked, "VANGUARD 1", false, "VANGUARD 1"},
      {"plain titles, a name typed with a 0", plain, "0 VANGUARD 1", false, "0 VANGUARD 1"},
      {"two-line sets", twoLine + twoLine, "VANGUARD 1", false, ""},
      {"two-line sets, then a marked title", twoLine + marked, "VANGUARD 1", false, "0 VANGUARD 1"},
      {"blank lines only", "\n", "VANGUARD 1", false, "VANGUARD 1"},
      {"as it stood, three-line style", marked, " Vanguard 1 ", true, " Vanguard 1 "},
      {"as it stood, plain titles", plain, "0 VANGUARD 1", true, "0 VANGUARD 1"},
      {"as it stood, two-line sets", twoLine, "VANGUARD 1", true, "VANGUARD 1"},
      {"as it stood, without a title", marked, "", true, ""},
  };
  for (const auto& c : cases) {
    const std::string lines = std::string(kNewLine1Of5) + "\n" + kNewLine2Of5 + "\n";
    const std::string expected = c.old + (*c.written ? std::string(c.written) + "\n" : "") + lines;
    EXPECT_EQ(AddSetToFile(c.old, "f.tle", c.title, kNewLine1Of5, kNewLine2Of5, {c.asItStood, {}}).contents, expected)
        << c.what;
  }
  // The set replaced counts among the file's titles: its place gets the file's style.
  const SetFileUpdate replaced =
      AddSetToFile(Set("0 OLD", kLine1Of5, kLine2Of5, "\n") + plain, "f.tle", "NEW", kNewLine1Of5, kNewLine2Of5);
  EXPECT_EQ(replaced.contents, Set("0 NEW", kNewLine1Of5, kNewLine2Of5, "\n") + plain);
}

// A line end asked for is the new lines', whatever the file's own are; every old byte
// stays as it was, and a last line without its end gets the one asked for.
TEST(AddSetToFileTest, ALineEndAskedForEndsTheNewLines) {
  const std::string lf = Set("ISS", kLine1Of25544, kLine2Of25544, "\n");
  const std::string crLf = Set("ISS", kLine1Of25544, kLine2Of25544, "\r\n");
  const struct {
    const char* what;
    std::string old;
    const char* lineEnd;
    std::string expected;
  } cases[] = {
      {"CR LF into an LF file", lf, "\r\n", lf + Set("NEW", kNewLine1Of5, kNewLine2Of5, "\r\n")},
      {"LF into a CR LF file", crLf, "\n", crLf + Set("NEW", kNewLine1Of5, kNewLine2Of5, "\n")},
      {"LF into a new file", "", "\n", Set("NEW", kNewLine1Of5, kNewLine2Of5, "\n")},
      {"LF after a last line without its end", crLf.substr(0, crLf.size() - 2), "\n",
       crLf.substr(0, crLf.size() - 2) + "\n" + Set("NEW", kNewLine1Of5, kNewLine2Of5, "\n")},
      {"LF in place of a CR LF set", Set("OLD", kLine1Of5, kLine2Of5, "\r\n") + crLf, "\n",
       Set("NEW", kNewLine1Of5, kNewLine2Of5, "\n") + crLf},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddSetToFile(c.old, "f.tle", "NEW", kNewLine1Of5, kNewLine2Of5, {false, c.lineEnd}).contents, c.expected)
        << c.what;
  }
}

// The set replaced is the one whose line 1 reads as the same number, however its
// columns 3-7 spell it (blanks before the digits, leading zeros, Alpha-5), and no
// other; columns that read as no number match only such columns.
TEST(AddSetToFileTest, TheNumberIsMatchedInEverySpelling) {
  const auto withNumber = [](std::string line, const char* columns) { return line.replace(2, 5, columns); };
  const struct {
    const char* old;
    const char* added;
    bool replaced;
  } cases[] = {
      {"    5", "00005", true}, {"  005", "00005", true},  {"00005", "    5", true},
      {"00015", "00005", false}, {"00006", "00005", false}, {"A0005", "00005", false},
      {"A0005", "A0005", true},  {"a0005", "A0005", true},  {"B0005", "A0005", false},
      {"     ", "00000", false}, {"00000", "     ", false}, {"     ", "     ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.old) + " | " + c.added);
    const std::string old = Set("OLD", withNumber(kLine1Of5, c.old).c_str(), withNumber(kLine2Of5, c.old).c_str(), "\n");
    const std::string line1 = withNumber(kNewLine1Of5, c.added), line2 = withNumber(kNewLine2Of5, c.added);
    const std::string added = Set("NEW", line1.c_str(), line2.c_str(), "\n");
    const SetFileUpdate update = AddSetToFile(old, "f.tle", "NEW", line1, line2);
    EXPECT_EQ(update.refusal, "");
    EXPECT_EQ(update.contents, c.replaced ? added : old + added);
  }
}

// The update as pieces: the old bytes before and after the set replaced are views
// into the old contents, and the set alone is new.
TEST(AddSetToFileTest, ThePiecesKeepTheOldBytesInPlace) {
  const std::string iss = Set("ISS", kLine1Of25544, kLine2Of25544, "\n");
  const std::string old = iss + Set("old name", kLine1Of5, kLine2Of5, "\n") + iss;
  const SetFileSplice splice = SpliceSetIntoFile(old, "f.tle", "VANGUARD 1", kNewLine1Of5, kNewLine2Of5);
  EXPECT_EQ(splice.refusal, "");
  EXPECT_EQ(splice.before.data(), old.data());
  EXPECT_EQ(splice.before, iss);
  EXPECT_EQ(splice.inserted, Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\n"));
  EXPECT_EQ(splice.after.data(), old.data() + old.size() - iss.size());
  EXPECT_EQ(splice.after, iss);
}

// What the splice says it did: the set it replaced, by its title as the file holds it
// and its number as its columns spell it, or none, and the sets the file then holds.
TEST(AddSetToFileTest, TheSpliceNamesTheSetItReplacedAndCountsTheSetsAfter) {
  const std::string iss = Set("ISS", kLine1Of25544, kLine2Of25544, "\n");
  std::string spelledWithBlanks = kLine1Of5;
  spelledWithBlanks.replace(2, 5, "    5");
  const struct {
    const char* what;
    std::string old;
    const char* replacedTitle;   // nullptr: none replaced
    const char* replacedNumber;
    std::size_t setsAfter;
  } cases[] = {
      {"a new file", "", nullptr, "", 1},
      {"appended", iss + iss, nullptr, "", 3},
      {"a three-line set replaced", iss + Set("OLD NAME  ", kLine1Of5, kLine2Of5, "\n") + iss, "OLD NAME", "00005", 3},
      {"a two-line set replaced", iss + kLine1Of5 + "\n" + kLine2Of5 + "\n", "", "00005", 2},
      {"its number spelled with blanks", Set("OLD", spelledWithBlanks.c_str(), kLine2Of5, "\n"), "OLD", "    5", 1},
      {"the first of two replaced", Set("FIRST", kLine1Of5, kLine2Of5, "\n") + Set("SECOND", kLine1Of5, kLine2Of5, "\n"),
       "FIRST", "00005", 2},
  };
  for (const auto& c : cases) {
    const SetFileSplice splice = SpliceSetIntoFile(c.old, "f.tle", "VANGUARD 1", kNewLine1Of5, kNewLine2Of5);
    EXPECT_EQ(splice.refusal, "") << c.what;
    EXPECT_EQ(splice.setsAfter, c.setsAfter) << c.what;
    ASSERT_EQ(splice.replaced.has_value(), c.replacedTitle != nullptr) << c.what;
    if (!splice.replaced) continue;
    EXPECT_EQ(splice.replaced->title, c.replacedTitle) << c.what;
    EXPECT_EQ(splice.replaced->number, c.replacedNumber) << c.what;
  }
  const SetFileSplice refused = SpliceSetIntoFile(iss + "notes\n", "f.tle", "VANGUARD 1", kNewLine1Of5, kNewLine2Of5);
  EXPECT_NE(refused.refusal, "");
  EXPECT_FALSE(refused.replaced);
  EXPECT_EQ(refused.setsAfter, 0u);
}

TEST(AddSetToFileTest, ANumberThatStandsTwiceReplacesTheFirstAndNamesTheOther) {
  const std::string other = Set("OTHER", kLine1Of5, kLine2Of5, "\n");
  const SetFileUpdate update = AddSetToFile(Set("FIRST", kLine1Of5, kLine2Of5, "\n") + other, "f.tle",
                                            "VANGUARD 1", kNewLine1Of5, kNewLine2Of5);
  EXPECT_EQ(update.contents, Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\n") + other);
  EXPECT_EQ(update.warning, "f.tle:5: another set of catalogue number 00005 is left as it is");
}

// A byte-order mark at the start stays there, whether the first set is replaced or
// the set is added, and the file reads back with the new set as its first.
TEST(AddSetToFileTest, AByteOrderMarkAtTheStartStays) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string iss = Set("ISS", kLine1Of25544, kLine2Of25544, "\r\n");
  const std::string vanguard = Set("VANGUARD 1", kNewLine1Of5, kNewLine2Of5, "\r\n");
  const struct {
    const char* what;
    std::string old;
    std::string expected;
  } cases[] = {
      {"a three-line set replaced", bom + Set("old name", kLine1Of5, kLine2Of5, "\r\n") + iss, bom + vanguard + iss},
      {"a two-line set replaced", bom + kLine1Of5 + "\r\n" + kLine2Of5 + "\r\n" + iss, bom + vanguard + iss},
      {"appended", bom + iss, bom + iss + vanguard},
      {"in a file of the mark alone", bom, bom + vanguard},
  };
  for (const auto& c : cases) {
    const SetFileUpdate update = AddSetToFile(c.old, "f.tle", "VANGUARD 1", kNewLine1Of5, kNewLine2Of5);
    EXPECT_EQ(update.refusal, "") << c.what;
    EXPECT_EQ(update.contents, c.expected) << c.what;
    const ChosenSet chosen = ChooseSet(update.contents, "vanguard 1", "f.tle");
    ASSERT_TRUE(chosen.set) << c.what << ": " << chosen.refusal;
    EXPECT_EQ(chosen.set->line1.text, kNewLine1Of5) << c.what;
  }
}

TEST(AddSetToFileTest, RefusesAFileThatIsNotAnElementSetFile) {
  const SetFileUpdate update =
      AddSetToFile("#!/bin/sh\nrm -rf /tmp/x\n", "run.sh", "VANGUARD 1", kNewLine1Of5, kNewLine2Of5);
  EXPECT_EQ(update.refusal,
            "run.sh:1: not an element set: a line 1 and a line 2 do not follow this line; "
            "run.sh is not an element set file");
  EXPECT_EQ(update.contents, "");
}

}  // namespace
}  // namespace orbwrite
