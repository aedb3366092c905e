#include "program/add_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/set_file_reader.h"

namespace orbwrite {
namespace {

constexpr char kLine1[] = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06";
constexpr char kLine2[] = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135";
// Its set is named "t": the satellite of the sets added as "T", case ignored, so that
// replacing it is no set of another name replaced.
const std::string kSetFile = std::string("t\n") + kLine1 + "\n" + kLine2 + "\n";
// Sound sets of other numbers.
const std::string kOtherSet = "X\n1 00007U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    08\n"
                              "2 00007  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4137\n";
const std::string kThirdSet = "Y\n1 00008U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    09\n"
                              "2 00008  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4138\n";
const std::string kFourthSet = "Z\n1 00009U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    00\n"
                               "2 00009  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4139\n";

// The bytes must outlive the OldFile: a literal, or a string that lives on.
OldFile Read(std::string_view bytes) { return {OldFileState::kRead, bytes}; }

// Without --add the file gets the three lines whatever it held, and is never read.
TEST(AddSetTest, WithoutAddTheFileGetsTheThreeLinesWithCrLf) {
  WriteWarnings warnings;
  const NewContents contents = SetContents("f.tle", {"", "1", "2"}, false, warnings);
  EXPECT_FALSE(contents.readsOldFile);
  for (const OldFile& old : {OldFile{}, OldFile{OldFileState::kNotRead, {}}, Read("not a set\n")}) {
    const NewBytes made = contents.make(old);
    EXPECT_FALSE(made.refusal);
    EXPECT_EQ(made.bytes, "\r\n1\r\n2\r\n") << "an empty title line is kept";
  }
  EXPECT_TRUE(warnings.texts.empty());
}

// With --add the old file is read and the set merged in among its sets; a file that
// is not read (new, a stream, a device) gets the set alone, as an empty file would.
TEST(AddSetTest, WithAddTheSetGoesInAmongTheFilesSets) {
  WriteWarnings warnings;
  const NewContents contents = SetContents("f.tle", {"T", kLine1, kLine2}, true, warnings);
  EXPECT_TRUE(contents.readsOldFile);
  const struct {
    OldFile old;
    std::string bytes;
    std::vector<std::string> warnings;
  } cases[] = {
      {OldFile{}, std::string("T\r\n") + kLine1 + "\r\n" + kLine2 + "\r\n", {}},
      {OldFile{OldFileState::kNotRead, {}}, std::string("T\r\n") + kLine1 + "\r\n" + kLine2 + "\r\n", {}},
      {Read(kSetFile), std::string("T\n") + kLine1 + "\n" + kLine2 + "\n", {}},   // in place of its set
      // A set with faults is kept as it is, and said to have them.
      {Read("X\n1 1\n2 1\n"), std::string("X\n1 1\n2 1\nT\n") + kLine1 + "\n" + kLine2 + "\n",
       {"f.tle: 1 other set has faults (orbwrite --check f.tle names them)"}},
  };
  for (const auto& c : cases) {
    const NewBytes made = contents.make(c.old);
    EXPECT_FALSE(made.refusal);
    EXPECT_EQ(WholeBytes(made), c.bytes);
    EXPECT_EQ(warnings.texts, c.warnings);
    // The old bytes kept are written from the old file's own, not from a copy.
    for (std::string_view kept : {made.before, made.after}) {
      if (kept.empty()) continue;
      EXPECT_GE(kept.data(), c.old.bytes.data());
      EXPECT_LE(kept.data() + kept.size(), c.old.bytes.data() + c.old.bytes.size());
    }
  }

  // A catalogue number that stands twice: the first set is replaced and the warning
  // names the other, which has that fault; the next file without one clears them.
  const std::string twice = kSetFile + kSetFile;
  EXPECT_EQ(WholeBytes(contents.make(Read(twice))), std::string("T\n") + kLine1 + "\n" + kLine2 + "\n" + kSetFile);
  const std::vector<std::string> named = {"f.tle:5: another set of catalogue number 00005 is left as it is",
                                          "f.tle: 1 other set has faults (orbwrite --check f.tle names them)"};
  EXPECT_EQ(warnings.texts, named);
  contents.make(Read(kSetFile));
  EXPECT_TRUE(warnings.texts.empty());

  // A run that stops at warnings has the write refused at the warning, nothing written.
  WriteWarnings strict{true, {}};
  const NewBytes stopped = SetContents("f.tle", {"T", kLine1, kLine2}, true, strict).make(Read(twice));
  ASSERT_TRUE(stopped.refusal);
  EXPECT_EQ(stopped.refusal->message, named[0]);
  EXPECT_EQ(stopped.refusal->exitStatus, kExitStrict);
  EXPECT_EQ(stopped.size(), 0u);
}

// A set of the new set's number that stands under another name is named in a warning
// (which a run that stops at warnings stops at, nothing written); a name of the same
// satellite, or a set without a name on either side, is nothing to warn of. The make
// says what it found and did.
TEST(AddSetTest, ASetReplacedUnderAnotherNameIsNamedInAWarning) {
  const std::string lines = std::string(kLine1) + "\n" + kLine2 + "\n";
  const struct {
    const char* oldTitle;   // empty: a two-line set
    const char* newTitle;
    bool warned;
  } cases[] = {
      {"NOAA 15", "NOAA 19", true},  {"0 NOAA 15", "NOAA 19", true}, {"NOAA 19", "0 noaa 19 ", false},
      {"", "NOAA 19", false},        {"NOAA 15", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.oldTitle) + " | " + c.newTitle);
    const std::string old = kOtherSet + (*c.oldTitle ? std::string(c.oldTitle) + "\n" : std::string()) + lines;
    WriteWarnings warnings;
    SetsWritten written;
    const NewBytes made = SetContents("t.tle", {c.newTitle, kLine1, kLine2}, true, warnings, &written).make(Read(old));
    EXPECT_FALSE(made.refusal);
    EXPECT_EQ(warnings.texts, c.warned ? std::vector<std::string>{"t.tle: the set of 00005 replaced is NOAA 15, not NOAA 19"}
                                       : std::vector<std::string>{});
    EXPECT_TRUE(written.oldFileRead);
    EXPECT_EQ(written.found.sets, 2u);
    ASSERT_TRUE(written.found.sameNumber);
    EXPECT_EQ(written.found.sameNumber->title, c.oldTitle);
    EXPECT_EQ(written.setsAfter, 2u);
    EXPECT_FALSE(written.changedSinceAnswered);

    WriteWarnings strict{true, {}};
    const NewBytes stopped = SetContents("t.tle", {c.newTitle, kLine1, kLine2}, true, strict).make(Read(old));
    EXPECT_EQ(stopped.refusal.has_value(), c.warned);
    if (stopped.refusal) {
      EXPECT_EQ(stopped.refusal->exitStatus, kExitStrict);
    }
  }
}

// With a terminal user's answers, the make under the lock refuses the write when the
// file no longer holds what they were given about, and warns of nothing: the user is
// asked again, from what it holds now.
TEST(AddSetTest, AFileChangedSinceTheAnswersIsNotWritten) {
  const std::string noaa15 = std::string("NOAA 15\n") + kLine1 + "\n" + kLine2 + "\n";
  const std::string& other = kOtherSet;
  const struct {
    const char* what;
    std::size_t sets;             // answered "a" among that many, unless 0
    const char* replacedTitle;    // answered "y" for that set, unless nullptr
    std::string old;
    bool refused;
  } cases[] = {
      {"as answered: a, among 2 sets", 2, nullptr, other + kThirdSet, false},
      {"a set more since a", 2, nullptr, other + kThirdSet + kFourthSet, true},
      {"as answered: y to NOAA 15", 0, "NOAA 15", other + noaa15, false},
      {"y to NOAA 15, then its name as NOAA 15 spells it otherwise", 0, "NOAA 15",
       other + "0 noaa 15\n" + noaa15.substr(8), false},
      {"y to another name than the one now there", 0, "NOAA 16", other + noaa15, true},
      {"no question, and now a set of another name", 0, nullptr, other + noaa15, true},
      {"no question, and still none needed", 0, nullptr, other + kThirdSet, false},
  };
  for (const auto& c : cases) {
    AnsweredAbout answered;
    if (c.sets != 0) answered.sets = c.sets;
    if (c.replacedTitle != nullptr) answered.replacedTitle = c.replacedTitle;
    WriteWarnings warnings;
    SetsWritten written;
    const NewBytes made =
        SetContents("t.tle", {"NOAA 19", kLine1, kLine2}, true, warnings, &written, &answered).make(Read(c.old));
    EXPECT_TRUE(warnings.texts.empty()) << c.what;
    EXPECT_EQ(written.changedSinceAnswered, c.refused) << c.what;
    ASSERT_EQ(made.refusal.has_value(), c.refused) << c.what;
    if (!c.refused) continue;
    EXPECT_EQ(made.refusal->message, "t.tle has changed since it was read") << c.what;
    EXPECT_EQ(made.size(), 0u) << c.what;
    EXPECT_EQ(written.found.sets, ReadSetFile(c.old, "t.tle").sets.size()) << c.what;
  }
}

// The line after the write names the set added or replaced, and the file.
TEST(AddSetTest, TheLineAfterTheWriteSaysWhatWasAddedOrReplaced) {
  const struct {
    SetsWritten written;
    const char* title;
    const char* line;
  } cases[] = {
      {{true, {13, std::nullopt}, 14}, "0 NOAA 19", "Added 00005 NOAA 19 to t.tle (14 sets)."},
      {{true, {0, std::nullopt}, 1}, "", "Added 00005 to t.tle (1 set)."},
      {{true, {13, NamedSet{"NOAA 15", "    5"}}, 13}, "NOAA 19", "Replaced 5 NOAA 15 in t.tle with NOAA 19."},
      {{true, {13, NamedSet{"0 NOAA 19", "00005"}}, 13}, "noaa 19", "Replaced 00005 NOAA 19 in t.tle."},
      {{true, {1, NamedSet{"", "00005"}}, 1}, "NOAA 19", "Replaced 00005 in t.tle with NOAA 19."},
      {{true, {1, NamedSet{"NOAA 15", "00005"}}, 1}, "", "Replaced 00005 NOAA 15 in t.tle with a set without a name."},
  };
  for (const auto& c : cases) EXPECT_EQ(AddedSetLine("t.tle", c.written, c.title, kLine1), c.line);
}

// The other sets' faults are counted as --check finds them, not those of the set
// replaced; a run that stops at warnings leaves the file untouched.
TEST(AddSetTest, SaysHowManyOtherSetsHaveFaults) {
  std::string badDigit = kLine1;
  badDigit.back() = '7';
  const std::string file = "A\n" + badDigit + "\n" + kLine2 + "\nB\n1 1\n2 1\n\nC\n1 2\t\n2 2\n";
  const std::string other1 = "1 00007U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    08";
  const std::string other2 = "2 00007  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4137";
  const struct {
    std::string line1, line2;
    const char* warning;
  } cases[] = {
      {kLine1, kLine2, "f.tle: 2 other sets have faults (orbwrite --check f.tle names them)"},
      {other1, other2, "f.tle: 3 other sets have faults (orbwrite --check f.tle names them)"},
  };
  for (const auto& c : cases) {
    WriteWarnings warnings;
    const NewBytes made = SetContents("f.tle", {"A", c.line1, c.line2}, true, warnings).make(Read(file));
    EXPECT_FALSE(made.refusal);
    EXPECT_NE(WholeBytes(made).find(file.substr(file.find("B\n"))), std::string::npos);
    EXPECT_EQ(warnings.texts, std::vector<std::string>{c.warning});

    WriteWarnings strict{true, {}};
    const NewBytes stopped = SetContents("f.tle", {"A", c.line1, c.line2}, true, strict).make(Read(file));
    ASSERT_TRUE(stopped.refusal);
    EXPECT_EQ(stopped.refusal->message, c.warning);
    EXPECT_EQ(stopped.refusal->exitStatus, kExitStrict);
    EXPECT_EQ(stopped.size(), 0u);
  }
}

// The check's judge, fed the file in pieces of `size` bytes.
MaybeRefusal Judged(const NewContents& contents, std::string_view bytes, std::size_t size) {
  const OldFileJudge judge = contents.judge();
  for (std::size_t at = 0; at < bytes.size() && judge.take(bytes.substr(at, size)); at += size) {
  }
  return judge.end();
}

// A file of anything else is refused, with the exit status of an unusable file; the
// check before the dialogue refuses the same files with the same message, whether it
// judges the whole file or its pieces as they are read, and only with --add.
TEST(AddSetTest, AFileOfAnythingButSetsIsRefusedByTheWriteAndTheCheckAlike) {
  WriteWarnings warnings;
  const NewContents written = SetContents("notes.txt", {"T", kLine1, kLine2}, true, warnings);
  const NewContents checked = ContentsOfAnySet("notes.txt", true);
  EXPECT_TRUE(checked.readsOldFile);
  const struct {
    std::string old;
    const char* refusal;   // or nullptr
  } cases[] = {
      {"not a set\n", "notes.txt:1: not an element set: a line 1 and a line 2 do not follow this line; "
                      "notes.txt is not an element set file"},
      {std::string(kLine1) + "\n", "notes.txt:1: not an element set: a line 2 does not follow this line 1; "
                                    "notes.txt is not an element set file"},
      {kSetFile, nullptr},
      {"", nullptr},
      {"\n\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old);
    const NewBytes write = written.make(Read(c.old));
    const NewBytes check = checked.make(Read(c.old));
    ASSERT_EQ(write.refusal.has_value(), check.refusal.has_value());
    ASSERT_EQ(write.refusal.has_value(), c.refusal != nullptr);
    if (!write.refusal) {
      EXPECT_FALSE(Judged(checked, c.old, 1));
      continue;
    }
    EXPECT_EQ(write.refusal->message, c.refusal);
    EXPECT_EQ(check.refusal->message, c.refusal);
    EXPECT_EQ(write.refusal->exitStatus, kExitFatal);
    for (std::size_t size : {std::size_t{1}, std::size_t{7}, c.old.size()}) {
      const MaybeRefusal judged = Judged(checked, c.old, size);
      ASSERT_TRUE(judged) << size;
      EXPECT_EQ(judged->message, c.refusal) << size;
      EXPECT_EQ(judged->exitStatus, kExitFatal) << size;
    }
    EXPECT_EQ(write.bytes, "") << "nothing to write";
  }
  const NewContents plain = ContentsOfAnySet("notes.txt", false);
  EXPECT_FALSE(plain.readsOldFile);
  EXPECT_FALSE(plain.make(Read("not a set\n")).refusal);
}

}  // namespace
}  // namespace orbwrite
