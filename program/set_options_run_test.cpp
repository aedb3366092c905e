// Whole runs in process with --from, --sat, --add and -o, on a file system in memory.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/scripted_platform.h"
#include "program/run_program.h"
#include "testing/emulated_terminal.h"
#include "testing/forwarding_platform.h"
#include "testing/memory_file_system.h"
#include "testing/known_sets.h"

namespace orbwrite {
namespace {

using testing::MemoryFileSystem;

constexpr char kAlpha[] =
    "E SAT\r\n"
    "1 E8493U 23001A   23001.50000000 -.00000123  12345-7 -11606-5 0  9990\r\n"
    "2 E8493  97.5000  10.0000 1234567 359.9999   0.0001  1.00270000 12340\r\n";
// Titles that begin as JSON and XML do.
constexpr char kBracketed[] =
    "[ISS]\r\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
    "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n";
constexpr char kAngled[] =
    "<NEW> SAT\r\n"
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\r\n"
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n";

// Fifteen empty answers: every value of the set kept.
const std::string kKeepAll(15, '\r');

class SetOptionsRunTest : public ::testing::Test {
 protected:
  int Run(Platform& platform, const RunOptions& options) {
    return RunProgram(platform, folder_, files_, options);
  }

  MemoryFileSystem files_;
  OutputFolder folder_ = files_.Working();
};

// A set kept whole writes its own lines, and a changed answer changes only its field.
TEST_F(SetOptionsRunTest, FromKeepsEveryValueThatIsNotAnswered) {
  for (const char* set : {kIss, kVanguard, kAlpha, kBracketed, kAngled}) {
    files_.PutFile("in.tle", set);
    ScriptedPlatform kept(kKeepAll + "kept.tle\r");
    EXPECT_EQ(Run(kept, {"in.tle", "", false, std::nullopt}), 0) << kept.errorOutput;
    // The ISS's BSTAR -11606-4 too, which the program writes as -01161-3.
    EXPECT_EQ(files_.ReadFile("kept.tle"), set);
  }

  files_.PutFile("in.tle", std::string(kIss) + kVanguard);
  ScriptedPlatform changed("\r\r\r24001.50000000" + kKeepAll.substr(3) + "out.tle\r");
  EXPECT_EQ(Run(changed, {"in.tle", "vanguard 1", false, std::nullopt}), 0);
  EXPECT_EQ(files_.ReadFile("out.tle"),
            "VANGUARD 1\r\n"
            "1 00005U 58002B   24001.50000000  .00000023  00000-0  28098-3 0    00\r\n"
            "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n");
}

// A set that cannot be used is refused on the standard error, before anything is
// shown or read.
TEST_F(SetOptionsRunTest, FromRefusesAnUnusableSetBeforeTheDialogue) {
  std::string broken = kVanguard;
  broken[broken.find("    06") + 5] = '7';
  files_.PutFile("broken.tle", broken);
  files_.PutFile("two.tle", std::string(kIss) + kVanguard);
  files_.PutFile("words.txt", "Dear operator,\n");
  const struct {
    const char* from;
    const char* sat;
    int status;
    const char* error;
  } cases[] = {
      {"none.tle", "", 255, "orbwrite: none.tle: Path not found\n"},
      {"broken.tle", "", 255,
       "orbwrite: broken.tle:2: column 69 of line 1 is the check digit 7, but the line's digits give 6\n"},
      {"words.txt", "", 255,
       "orbwrite: words.txt:1: not an element set: a line 1 and a line 2 do not follow this line; "
       "words.txt is not an element set file\n"},
      {"two.tle", "", 2,
       "orbwrite: two.tle holds 2 element sets: choose one with --sat NUMBER or --sat NAME\n"
       "  25544 ISS (ZARYA)\n  00005 VANGUARD 1\n"},
      {"two.tle", "HST", 2, "orbwrite: two.tle holds no set named HST\n"},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform(kKeepAll + "out.tle\r");
    EXPECT_EQ(Run(platform, {c.from, c.sat, false, std::nullopt}), c.status) << c.from;
    EXPECT_EQ(platform.errorOutput, c.error);
    EXPECT_EQ(platform.output, "");
    EXPECT_EQ(platform.inputPosition, 0u);
    EXPECT_FALSE(files_.Exists("out.tle"));
  }
}

// A bulletin: a header, the key that shows how a set reads, three sets, "/EX".
const std::string kBulletin = std::string("SB KEPS @ AMSAT\r\n\r\nDecode the sets with this key:\r\n") +
                              "1 AAAAAU 00  0  0 BBBBB.BBBBBBBB  .CCCCCCCC  00000-0  00000-0 0  DDDZ\r\n" +
                              "2 AAAAA EEE.EEEE FFF.FFFF GGGGGGG HHH.HHHH III.IIII JJ.JJJJJJJJKKKKKZ\r\n\r\n" + kIss +
                              kVanguard + kAlpha + "/EX\r\n";

// --from takes each set of a bulletin, its text skipped and counted in a warning, at
// which --strict stops; --add does not write into it, nor starts its file name from it.
TEST_F(SetOptionsRunTest, FromTakesTheSetsOfABulletinAndSkipsItsText) {
  files_.PutFile("amsat.txt", kBulletin);
  const char* const warning = "orbwrite: amsat.txt: 5 lines of text that are no set skipped\n";
  for (const auto& [sat, set] : {std::pair{"25544", kIss}, {"vanguard 1", kVanguard}, {"E8493", kAlpha}}) {
    const std::string output = std::string(sat) + ".tle";   // a new file each: no file of other sets replaced
    ScriptedPlatform platform(kKeepAll + output + "\r");
    EXPECT_EQ(Run(platform, {"amsat.txt", sat, false, std::nullopt}), 0) << sat;
    EXPECT_EQ(platform.errorOutput, warning) << sat;
    EXPECT_EQ(files_.ReadFile(output), set) << sat;
  }

  RunOptions strict{"amsat.txt", "5", false, "strict.tle"};
  strict.strict = true;
  ScriptedPlatform stopped(kKeepAll);
  EXPECT_EQ(Run(stopped, strict), 3);
  EXPECT_EQ(stopped.errorOutput, warning);
  EXPECT_FALSE(files_.Exists("strict.tle"));

  ScriptedPlatform added(kKeepAll);
  EXPECT_EQ(Run(added, {"amsat.txt", "5", true, "amsat.txt"}), 255);
  EXPECT_EQ(added.errorOutput, std::string(warning) +
                                   "orbwrite: amsat.txt:1: not an element set: a line 1 and a line 2 do not follow "
                                   "this line; amsat.txt is not an element set file\n");
  // An empty file name is no file, where a file of sets alone would be the --from file.
  ScriptedPlatform emptyName(kKeepAll + "\r");
  EXPECT_EQ(Run(emptyName, {"amsat.txt", "5", true, std::nullopt}), 0);
  EXPECT_EQ(files_.ReadFile("amsat.txt"), kBulletin);
  EXPECT_EQ(files_.Names().size(), 4u);   // amsat.txt and a file of each set
}

// --sat takes a number as line 1's columns 3-8 hold it, and the start of a name; the
// set that a start chose is named in a note on the standard error.
TEST_F(SetOptionsRunTest, SatTakesANumberWithItsClassificationAndTheStartOfAName) {
  files_.PutFile("two.tle", std::string(kIss) + kVanguard);
  const struct {
    const char* sat;
    const char* set;
    const char* error;
  } cases[] = {
      {"25544U", kIss, ""},
      {"vang", kVanguard, "orbwrite: --sat vang: chose 00005 VANGUARD 1\n"},
  };
  for (const auto& c : cases) {
    const std::string output = std::string(c.sat) + ".tle";   // a new file each: no file of other sets replaced
    ScriptedPlatform platform(kKeepAll + output + "\r");
    EXPECT_EQ(Run(platform, {"two.tle", c.sat, false, std::nullopt}), 0) << c.sat;
    EXPECT_EQ(platform.errorOutput, c.error) << c.sat;
    EXPECT_EQ(files_.ReadFile(output), c.set) << c.sat;
  }
}

// -o names the file: the answers hold no file name and no file-name prompt is shown.
TEST_F(SetOptionsRunTest, OutputOptionTakesThePlaceOfTheFileNamePrompt) {
  files_.PutFile("in.tle", kVanguard);
  ScriptedPlatform platform(kKeepAll);
  EXPECT_EQ(Run(platform, {"in.tle", "", false, "out.tle"}), 0);
  EXPECT_EQ(files_.ReadFile("out.tle"), kVanguard);
  EXPECT_EQ(platform.output.find("FILENAME"), std::string::npos);
  EXPECT_TRUE(platform.output.ends_with(std::string(kVanguard) + "\r\n")) << platform.output;
}

// With --add the set takes its own place in the file, or goes at the end; with
// --from too, an empty file name is the file the set came from.
TEST_F(SetOptionsRunTest, AddPutsTheSetInAmongTheFilesOthers) {
  const std::string lf = "ISS (ZARYA)\n"
                         "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
                         "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\n";
  files_.PutFile("lf.tle", lf);
  files_.PutFile("in.tle", kVanguard);
  ScriptedPlatform appended(kKeepAll + "lf.tle\r");
  EXPECT_EQ(Run(appended, {"in.tle", "", true, std::nullopt}), 0);
  EXPECT_EQ(files_.ReadFile("lf.tle"),
            lf + "VANGUARD 1\n"
                 "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\n"
                 "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\n");

  files_.PutFile("many.tle", std::string(kIss) + "\r\n" + kVanguard + kAlpha + "\r\n" + kVanguard);
  ScriptedPlatform replaced("\r\r\r24001.50000000" + kKeepAll.substr(3) + "\r");
  EXPECT_EQ(Run(replaced, {"many.tle", "5", true, std::nullopt}), 0);
  EXPECT_TRUE(replaced.output.ends_with("Enter FILENAME for 2-Line Elements:  \r\n"));
  EXPECT_EQ(files_.ReadFile("many.tle"),
            std::string(kIss) + "\r\n" +
                "VANGUARD 1\r\n"
                "1 00005U 58002B   24001.50000000  .00000023  00000-0  28098-3 0    00\r\n"
                "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n" +
                kAlpha + "\r\n" + kVanguard);
  EXPECT_EQ(replaced.errorOutput,
            "orbwrite: many.tle:13: another set of catalogue number 00005 is not used\n"
            "orbwrite: many.tle:13: another set of catalogue number 00005 is left as it is\n"
            "orbwrite: many.tle: 1 other set has faults (orbwrite --check many.tle names them)\n");
}

// With --add a new or changed name is written in the style of the file's titles, here
// the three-line style's "0 ", and a kept one as its title stood, whatever the file.
// Redirected, the title typed as it stands is kept and the name alone is a change, as
// they always were; on a terminal the editor holds the name alone.
TEST_F(SetOptionsRunTest, AddWritesANewTitleInTheFilesStyleAndAKeptOneAsItStood) {
  const auto linesOf = [](const std::string& set) { return set.substr(set.find('\n') + 1); };
  const std::string marked = "0  ISS (ZARYA) \r\n" + linesOf(kIss);
  const struct {
    const char* what;
    std::string from;
    const char* name;   // the first answer: empty keeps the set's
    std::string written;
    bool adds = true;
    bool terminal = false;   // typed at a terminal, after Esc has erased the editor
  } cases[] = {
      {"the marked set's name kept", marked, "", marked},
      {"the marked set's name changed", marked, "ISS", "0 ISS\r\n" + linesOf(kIss)},
      {"a plain title kept", kVanguard, "", marked + kVanguard},
      {"a plain title changed", kVanguard, "VANGUARD 2", marked + "0 VANGUARD 2\r\n" + linesOf(kVanguard)},
      {"the marked title typed as it stands", marked, "0  ISS (ZARYA)", marked},
      {"the marked set's name alone, without --add", marked, "ISS (ZARYA)", "ISS (ZARYA)\r\n" + linesOf(kIss), false},
      {"the marked set's name alone at a terminal", marked, "ISS (ZARYA)", marked, true, true},
  };
  for (const auto& c : cases) {
    files_.PutFile("from.tle", c.from);
    files_.PutFile("marked.tle", marked);
    ScriptedPlatform redirected(c.name + kKeepAll);
    EmulatedTerminal terminal(100, 80);
    if (c.terminal) {
      terminal.Type("\x1b");
      terminal.Type(c.name + kKeepAll);
      terminal.Type("\r");   // the lines: Enter writes them
    }
    Platform& platform = c.terminal ? static_cast<Platform&>(terminal) : redirected;
    EXPECT_EQ(Run(platform, {"from.tle", "", c.adds, "marked.tle"}), 0) << c.what;
    EXPECT_EQ(files_.ReadFile("marked.tle"), c.written) << c.what;
  }
}

// --line-ends ends each line written with LF or CR LF: a new file's three, and with
// --add the set's, the file's other bytes as they were.
TEST_F(SetOptionsRunTest, LineEndsAreTheNewLinesEnds) {
  const std::string lfIss = "ISS (ZARYA)\n"
                            "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
                            "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\n";
  files_.PutFile("in.tle", kVanguard);
  ScriptedPlatform created(kKeepAll);
  EXPECT_EQ(Run(created, {"in.tle", "", false, "new.tle", false, "\n"}), 0);
  EXPECT_EQ(files_.ReadFile("new.tle"),
            "VANGUARD 1\n"
            "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\n"
            "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\n");
  files_.PutFile("lf.tle", lfIss);
  ScriptedPlatform added(kKeepAll);
  EXPECT_EQ(Run(added, {"in.tle", "", true, "lf.tle", false, "\r\n"}), 0);
  EXPECT_EQ(files_.ReadFile("lf.tle"), lfIss + kVanguard);
}

TEST_F(SetOptionsRunTest, AddRefusesAFileOfAnythingElseAndLeavesItUnchanged) {
  files_.PutFile("in.tle", kVanguard);
  files_.PutFile("notes.txt", "1 shopping list\r\nmilk\r\n");
  ScriptedPlatform platform(kKeepAll + "notes.txt\r");
  EXPECT_EQ(Run(platform, {"in.tle", "", true, std::nullopt}), 255);
  EXPECT_EQ(platform.errorOutput,
            "orbwrite: notes.txt:1: not an element set: a line 2 does not follow this line 1; "
            "notes.txt is not an element set file\n");
  EXPECT_TRUE(platform.output.ends_with("\r\nPath/File access error in module ORBWRITE at address 000A:0010\r\n"))
      << platform.output;
  EXPECT_EQ(files_.ReadFile("notes.txt"), "1 shopping list\r\nmilk\r\n");
  EXPECT_EQ(files_.Names().size(), 2u);
}

// On a terminal the refused file is named and the name asked again, the refused one in
// the editor.
TEST_F(SetOptionsRunTest, AddOnATerminalAsksAgainForAFileOfAnythingElse) {
  files_.PutFile("in.tle", kVanguard);
  files_.PutFile("notes.txt", "milk\n");
  EmulatedTerminal terminal(80, 60);
  for (int answer = 0; answer < 15; ++answer) terminal.Type("\r");
  terminal.Type("\r");   // the lines: Enter writes them
  for (const char* name : {"notes.txt\r", "out.tle\r"}) {
    terminal.Type("\x1b");   // Esc: the name in the editor is erased
    terminal.Type(name);
  }
  EXPECT_EQ(Run(terminal, {"in.tle", "", true, std::nullopt}), 0);
  const std::vector<std::string> rows = terminal.Rows();
  ASSERT_GE(rows.size(), 5u);
  const std::vector<std::string> end(rows.end() - 5, rows.end());
  EXPECT_EQ(end, (std::vector<std::string>{
                     "Enter FILENAME for 2-Line Elements:  notes.txt",
                     "notes.txt:1: not an element set: a line 1 and a line 2 do not follow this line;",
                     "notes.txt is not an element set file",
                     "Enter FILENAME for 2-Line Elements:  out.tle",
                     "Written to new file out.tle.",
                 }));
  EXPECT_EQ(files_.ReadFile("notes.txt"), "milk\n");
  EXPECT_EQ(files_.ReadFile("out.tle"), kVanguard);
}

// A file named by -o that the write would refuse is refused before the dialogue, on
// the standard error, and nothing is created or changed; a name the write takes runs.
TEST_F(SetOptionsRunTest, OutputOptionRefusesABadFileBeforeTheDialogue) {
  files_.PutFile("in.tle", kVanguard);
  files_.PutFile("notes.txt", "milk\n");
  files_.PutFile("sets.tle", kIss);
  files_.PutFolder("sub");
  const struct {
    const char* named;
    bool adds;
    const char* error;   // empty: the run writes the file
  } cases[] = {
      {"no-such-folder/out.tle", false, "orbwrite: no-such-folder/out.tle: Path not found\n"},
      {"notes.txt/out.tle", false, "orbwrite: notes.txt/out.tle: Path not found\n"},
      {"sub", false, "orbwrite: sub: Path/File access error\n"},
      {"sub/", true, "orbwrite: sub/: Path/File access error\n"},
      {"notes.txt", true,
       "orbwrite: notes.txt:1: not an element set: a line 1 and a line 2 do not follow this line; "
       "notes.txt is not an element set file\n"},
      {"sets.tle", true, ""},
      {"sub/new.tle", true, ""},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform(kKeepAll);
    const int status = Run(platform, {"in.tle", "", c.adds, c.named});
    EXPECT_EQ(platform.errorOutput, c.error) << c.named;
    if (*c.error != '\0') {
      EXPECT_EQ(status, 255) << c.named;
      EXPECT_EQ(platform.output, "") << c.named;
      EXPECT_EQ(platform.inputPosition, 0u) << c.named;
    } else {
      EXPECT_EQ(status, 0) << c.named;
      EXPECT_TRUE(files_.ReadFile(c.named).ends_with(kVanguard)) << c.named;
    }
  }
  EXPECT_EQ(files_.ReadFile("notes.txt"), "milk\n");
  EXPECT_EQ(files_.ReadFile("sets.tle"), std::string(kIss) + kVanguard);
  EXPECT_EQ(files_.Names().size(), 4u);
  EXPECT_EQ(files_.Names("sub"), std::vector<std::string>{"new.tle"});
}

// Changes a file as the first key is read: what was checked before the dialogue is
// not what is there when it is written.
class ChangesAFileAtTheFirstKey final : public ForwardingPlatform {
 public:
  ChangesAFileAtTheFirstKey(Platform& terminal, std::function<void()> change)
      : ForwardingPlatform(terminal), change_(std::move(change)) {}
  int ReadByte() override {
    if (change_) std::exchange(change_, nullptr)();
    return ForwardingPlatform::ReadByte();
  }

 private:
  std::function<void()> change_;
};

// On a terminal a file named by -o and refused by the write is named, and the name
// asked again with the refused one in the editor: the answers typed are not lost.
TEST_F(SetOptionsRunTest, OutputOptionOnATerminalAsksAgainForARefusedFile) {
  files_.PutFile("in.tle", kVanguard);
  const struct {
    const char* named;
    bool adds;
    const char* refusal;   // the last row of it
    std::string typed;     // the name typed then
    std::function<void()> change;
  } cases[] = {
      {"gone/out.tle", false, "Path not found", "out.tle",
       [this] { files_.Erase("gone"); }},
      {"notes.txt", true, "notes.txt is not an element set file", "sets.tle",
       [this] { files_.PutFile("notes.txt", "milk\n"); }},
  };
  for (const auto& c : cases) {
    if (!files_.Exists("gone")) files_.PutFolder("gone");
    files_.PutFile("notes.txt", "");
    EmulatedTerminal terminal(80, 60);
    for (int answer = 0; answer < 15; ++answer) terminal.Type("\r");
    terminal.Type("\r");   // the lines: Enter writes them
    terminal.Type("\x1b");   // Esc: the refused name in the editor is erased
    terminal.Type(c.typed + "\r");
    ChangesAFileAtTheFirstKey changing(terminal, c.change);
    EXPECT_EQ(Run(changing, {"in.tle", "", c.adds, c.named}), 0) << c.named;
    const std::vector<std::string> rows = terminal.Rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
              (std::vector<std::string>{c.refusal, "Enter FILENAME for 2-Line Elements:  " + c.typed,
                                        "Written to new file " + c.typed + "."}))
        << c.named;
    EXPECT_EQ(files_.ReadFile(c.typed), kVanguard);
  }
  EXPECT_EQ(files_.ReadFile("notes.txt"), "milk\n");
}

}  // namespace
}  // namespace orbwrite
