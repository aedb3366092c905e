// The console on a terminal, on an emulated screen: what the operator sees while an
// answer is typed and edited, and the answer handed back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/fatal_error.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "testing/emulated_terminal.h"
#include "testing/fatal_error_testing.h"
#include "testing/forwarding_platform.h"

namespace orbwrite {
namespace {

using Rows = std::vector<std::string>;
using Cursor = EmulatedTerminal::Cursor;

constexpr char kLeft[] = "\x1b[D";
constexpr char kRight[] = "\x1b[C";
constexpr char kHome[] = "\x1bOH";
constexpr char kEnd[] = "\x1b[F";
constexpr char kDelete[] = "\x1b[3~";
constexpr char kInsert[] = "\x1b[2~";

std::string Times(int count, std::string_view key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key;
  return keys;
}

// Types the bursts at the prompt and stops with the keys still on the screen (the
// keyboard runs dry before Enter); returns the terminal to look at.
void TypeWithoutEnter(EmulatedTerminal& terminal, const std::string& prompt,
                      const std::vector<std::string>& bursts) {
  for (const std::string& burst : bursts) terminal.Type(burst);
  Console console(terminal);
  try {
    ReadAnswer(console, prompt);
    ADD_FAILURE() << "the answer ended before the keys ran out";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.message, "Input past end of file");
  }
  EXPECT_FALSE(terminal.rawMode);
  EXPECT_EQ(terminal.readsOutsideRawMode, 0);
  EXPECT_EQ(terminal.unknownSequences, "");
}

// The terminal gone is no empty answer, whatever redirected input's end would give.
TEST(ConsoleTerminalTest, TheEndOfATerminalIsFatalAlsoWhereRedirectedInputGivesAnEmptyAnswer) {
  EmulatedTerminal terminal(20);
  terminal.Type("ab");
  Console console(terminal);
  EXPECT_EQ(FatalMessageOf([&] { ReadTypedAnswer(console, "? ", {"x"}, InputEnd::kEmptyAnswer); }),
            "Input past end of file");
  EXPECT_FALSE(terminal.rawMode);
}

TEST(ConsoleTerminalTest, EditedAnswerIsShownBehindItsPromptOverTheRows) {
  // Ten columns: "Ab: " takes four, so the answer's first row holds six characters.
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    Rows rows;
    Cursor cursor;
  };
  const Case cases[] = {
      {"typed on", {"abcdefghij"}, {"Ab: abcdef", "ghij"}, {1, 4}},
      {"row filled: the cursor waits on the next row", {"abcdef"}, {"Ab: abcdef"}, {1, 0}},
      {"inserted at the start, pushed over the row end", {"abcdefgh", kHome, "X"},
       {"Ab: Xabcde", "fgh"}, {0, 5}},
      {"Left from a row's first column", {"abcdefg", kLeft, kLeft}, {"Ab: abcdef", "g"}, {0, 9}},
      {"Right into the next row", {"abcdefg", kHome, Times(6, kRight)}, {"Ab: abcdef", "g"},
       {1, 0}},
      {"Backspace over the row end pulls the rest back", {"abcdefgh", kLeft, kLeft, "\x7f\x7f\x7f"},
       {"Ab: abcgh"}, {0, 7}},
      {"Delete at the start", {"abcdefg", kHome, kDelete}, {"Ab: bcdefg"}, {0, 4}},
      {"Esc alone erases", {"abcdefgh", "\x1b", "de"}, {"Ab: de"}, {0, 6}},
      {"Ctrl+U before the cursor", {"abcdefgh", kLeft, kLeft, "\x15"}, {"Ab: gh"}, {0, 4}},
      {"Ctrl+K after the cursor", {"abcdefgh", kHome, kRight, "\x0b"}, {"Ab: a"}, {0, 5}},
      {"overwrite after Insert", {"abcdefgh", kHome, kInsert, "XY"}, {"Ab: XYcdef", "gh"}, {0, 6}},
      {"Tab to the next multiple of eight", {"ab", "\t", "c"}, {"Ab: ab", "  c"}, {1, 3}},
      {"End after Home", {"abcdefgh", kHome, kEnd}, {"Ab: abcdef", "gh"}, {1, 2}},
      {"bytes 128 to 255 as they are", {"\xe9\xb0\xff"}, {"Ab: \xe9\xb0\xff"}, {0, 7}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    TypeWithoutEnter(terminal, "Ab: ", c.bursts);
    EXPECT_EQ(terminal.screenAtEnd, c.rows) << c.name;
    EXPECT_EQ(terminal.cursorAtEnd, c.cursor) << c.name;
  }
}

TEST(ConsoleTerminalTest, ResizedWindowIsFollowed) {
  struct Case {
    const char* name;
    int newWidth;
    std::string after;
    Rows rows;
    Cursor cursor;
  };
  const Case cases[] = {
      {"wider", 20, "", {"Ab: abcdefgh"}, {0, 12}},
      {"wider, then typed on", 14, "XYZ", {"Ab: abcdefghXY", "Z"}, {1, 1}},
      {"narrower", 6, "", {"Ab: ab", "cdefgh"}, {2, 0}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    terminal.Type("abcdefgh");
    terminal.ResizeThenType(c.newWidth, c.after);
    TypeWithoutEnter(terminal, "Ab: ", {});
    EXPECT_EQ(terminal.screenAtEnd, c.rows) << c.name;
    EXPECT_EQ(terminal.cursorAtEnd, c.cursor) << c.name;
  }
}

TEST(ConsoleTerminalTest, AfterAStopTheAnswerIsDrawnAgainBelowTheShellsLines) {
  // The shell wrote its lines where the cursor was; the prompt and answer come again
  // from the start of the row the shell left the cursor on, and editing goes on there.
  struct Case {
    const char* name;
    int width;
    std::vector<std::string> after;  // typed after the continue
    Rows rows;
    Cursor cursor;
  };
  const Case cases[] = {
      {"one row", 20, {"X"}, {"Ab: abcdefgh", "Stopped", "$ fg", "Ab: abcdefghX"}, {3, 13}},
      {"over two rows, edited at the start", 10, {"X", kHome, "<"},
       {"Ab: abcdef", "gh", "Stopped", "$ fg", "Ab: <abcde", "fghX"}, {4, 5}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(c.width);
    terminal.Type("abcdefgh");
    terminal.ResumeThenType("\r\nStopped\r\n$ fg\r\n", c.after[0]);
    for (std::size_t i = 1; i < c.after.size(); ++i) terminal.Type(c.after[i]);
    TypeWithoutEnter(terminal, "Ab: ", {});
    EXPECT_EQ(terminal.screenAtEnd, c.rows) << c.name;
    EXPECT_EQ(terminal.cursorAtEnd, c.cursor) << c.name;
  }
}

TEST(ConsoleTerminalTest, ControlBytesFromInputAreShownAsQuestionMarks) {
  // ESC ] 2 ; ... BEL sets a window title and 155 (CSI) begins a command on an xterm;
  // on the screen each control byte is one "?" in its column. 160-255 are shown.
  EmulatedTerminal typed(30);
  typed.Type("a\x9b" "2J\x85\xa0\xff\r");
  Console typedConsole(typed);
  EXPECT_EQ(ReadAnswer(typedConsole, "Ab: "), "a\x9b" "2J\x85\xa0\xff");
  EXPECT_EQ(typed.Rows(), (Rows{"Ab: a?2J?\xa0\xff"}));
  EXPECT_EQ(typed.unknownSequences, "");

  EmulatedTerminal redirected(30);
  redirected.inputIsTerminal = false;
  redirected.Type("A\x1b]2;x\a\x9b" "2J\x7f\r");
  Console redirectedConsole(redirected);
  EXPECT_EQ(ReadAnswer(redirectedConsole, "Ab: "), "A\x1b]2;x\a\x9b" "2J\x7f");
  EXPECT_EQ(redirected.Rows(), (Rows{"Ab: A?]2;x??2J?"}));
  EXPECT_EQ(redirected.cursor(), (Cursor{1, 0}));
  EXPECT_EQ(redirected.unknownSequences, "");
  EXPECT_EQ(redirected.bells, 0);

  // Texts of the record, shown by the summary and the three lines.
  EmulatedTerminal shown(12);
  Console shownConsole(shown);
  ShowText(shownConsole, "\x1f \x7e\x7f\x80\x9f\xa0\xff");
  ShowField(shownConsole, "\x1b[2J");
  ShowLine(shownConsole, "\t\r\n");
  EXPECT_EQ(shown.Rows(), (Rows{"? ~???\xa0\xff?[2J", "???"}));
  EXPECT_EQ(shownConsole.column, 0);
  EXPECT_EQ(shown.unknownSequences, "");
}

// On a UTF-8 terminal a character of several bytes is shown whole and takes one
// column, as does each "?", and a wide one two; the answer keeps its bytes. "A" with
// macron is C4 80, "ya" D1 8F, the "DZ" with caron C7 84; the CJK ideographs "wei" and
// "xing" E8 A1 9B and E6 98 9F.
TEST(ConsoleTerminalTest, OnAUtf8TerminalCharactersAreShownWholeInTheirColumns) {
  const std::string a = "\xc4\x80", ya = "\xd1\x8f", dz = "\xc7\x84", wei = "\xe8\xa1\x9b", xing = "\xe6\x98\x9f";
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    Rows rows;
    Cursor cursor;
  };
  const Case cases[] = {
      {"a name typed", {a + "\xc4\x92\xc4\xaa " + dz}, {"Ab: " + a + "\xc4\x92\xc4\xaa " + dz}, {0, 9}},
      {"edited in the middle", {"R" + ya, kLeft, "x"}, {"Ab: Rx" + ya}, {0, 6}},
      {"over the row end", {a + a + a + a + a + a + a}, {"Ab: " + a + a + a + a + a + a, a}, {1, 1}},
      {"Backspace pulls the rest back", {a + "bc" + ya, kLeft, kLeft, "\x7f"}, {"Ab: " + a + "c" + ya}, {0, 5}},
      {"the bytes of one character in two bursts", {"\xc3", "\xa9", "b"}, {"Ab: \xc3\xa9" "b"}, {0, 6}},
      {"controls, on their own and in UTF-8", {"\x9b\xc2\x9b\xc3("}, {"Ab: ?" "?" "?("}, {0, 8}},
      {"wide characters, edited between", {wei + xing + "a", kLeft, kLeft, "X"}, {"Ab: " + wei + "X" + xing + "a"},
       {0, 7}},
      {"a wide character after Backspace and End", {wei + xing + "ab", kHome, kDelete, kEnd, "\x7f"},
       {"Ab: " + xing + "a"}, {0, 7}},
      {"a wide character does not begin in the last column", {"abcde" + wei}, {"Ab: abcde", wei}, {1, 2}},
      {"the column it leaves empty", {"abcde" + wei, kLeft, "X"}, {"Ab: abcdeX", wei}, {1, 0}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    terminal.display = Utf8Display();
    TypeWithoutEnter(terminal, "Ab: ", c.bursts);
    EXPECT_EQ(terminal.screenAtEnd, c.rows) << c.name;
    EXPECT_EQ(terminal.cursorAtEnd, c.cursor) << c.name;
  }

  // The answer keeps its bytes; texts and the standard error follow the same rule.
  EmulatedTerminal terminal(12);
  terminal.display = Utf8Display();
  terminal.Type(a + "\x1b[D\xc2\x9b\r");
  Console console(terminal);
  EXPECT_EQ(ReadAnswer(console, "Ab: "), "\xc2\x9b" + a);
  ShowText(console, a + ya + "\xc2\x9b\x9b");
  EXPECT_EQ(console.column, 4);
  ShowText(console, "abcdefghi");
  ShowError(console, "x " + ya + "\xc2\x9b\x9b\x1b");
  EXPECT_EQ(terminal.Rows(), (Rows{"Ab: ?" + a, a + ya + "??", "abcdefghi"}));
  EXPECT_EQ(terminal.errorWritten, "orbwrite: x " + ya + "???\n");
  EXPECT_EQ(terminal.unknownSequences, "");
}

TEST(ConsoleTerminalTest, LongAnswerAfterA42CharacterPromptTakesFourRows) {
  const std::string prompt = "Enter Satellite Name (15 chars max):      ";
  ASSERT_EQ(prompt.size(), 42u);
  std::string answer;
  for (int i = 0; i < 255; ++i) answer += static_cast<char>('a' + i % 26);

  EmulatedTerminal terminal(80);
  TypeWithoutEnter(terminal, prompt, {answer, "+"});
  const std::string shown = prompt + answer;
  EXPECT_EQ(terminal.screenAtEnd,
            (Rows{shown.substr(0, 80), shown.substr(80, 80), shown.substr(160, 80), shown.substr(240)}));
  EXPECT_EQ(terminal.cursorAtEnd, (Cursor{3, 57}));
  EXPECT_EQ(terminal.bells, 1);

  // Edited in the middle of its second row: a character out, one in.
  EmulatedTerminal edited(80);
  TypeWithoutEnter(edited, prompt, {answer, kHome, Times(100, kRight), kDelete, "#"});
  const std::string editedShown = prompt + answer.substr(0, 100) + "#" + answer.substr(101);
  EXPECT_EQ(edited.screenAtEnd, (Rows{editedShown.substr(0, 80), editedShown.substr(80, 80),
                                      editedShown.substr(160, 80), editedShown.substr(240)}));
  EXPECT_EQ(edited.cursorAtEnd, (Cursor{1, 63}));
}

TEST(ConsoleTerminalTest, EnterReturnsTheAnswerAndEndsTheRow) {
  struct Case {
    const char* name;
    std::string keys;
    std::string answer;
    Rows rows;
  };
  const Case cases[] = {
      {"cursor in the middle", std::string("abc") + kLeft + kLeft + "\r", "abc", {"Ab: abc", "next"}},
      {"row filled exactly: no empty row", "abcdef\r", "abcdef", {"Ab: abcdef", "next"}},
      {"over two rows", "abcdefg\r", "abcdefg", {"Ab: abcdef", "g", "next"}},
      {"empty", "\r", "", {"Ab:", "next"}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    terminal.Type(c.keys);
    Console console(terminal);
    EXPECT_EQ(ReadAnswer(console, "Ab: "), c.answer) << c.name;
    EXPECT_EQ(console.column, 0) << c.name;
    ShowLine(console, "next");
    EXPECT_EQ(terminal.Rows(), c.rows) << c.name;
    EXPECT_FALSE(terminal.rawMode) << c.name;
  }
}

TEST(ConsoleTerminalTest, BreakShowsBreakBehindTheAnswerAndDropsTypeAhead) {
  EmulatedTerminal terminal(20);
  terminal.Type("abc");
  terminal.Type(std::string(kLeft) + kLeft);
  terminal.Type("\x03" "de\r");
  terminal.Type("fg\r");
  Console console(terminal);
  EXPECT_THROW(ReadAnswer(console, "Ab: "), BreakRequested);
  EXPECT_EQ(terminal.Rows(), (Rows{"Ab: abc*Break*"}));
  EXPECT_EQ(terminal.cursor(), (Cursor{0, 14}));
  EXPECT_EQ(console.column, 14);
  EXPECT_EQ(terminal.discarded, "de\rfg\r");
  EXPECT_FALSE(terminal.rawMode);
}

TEST(ConsoleTerminalTest, TextsBeginOnTheNextRowWhenTheyDoNotFit) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // shown with ShowText; "\n" is a ShowLine of nothing
    Rows rows;
    int column;
  };
  const Case cases[] = {
      {"fits", {"abc", "defg"}, {"abcdefg"}, 7},
      {"does not fit", {"abcdef", "ghijk"}, {"abcdef", "ghijk"}, 5},
      {"fills the row exactly", {"abcdef", "ghij"}, {"abcdefghij"}, 10},
      {"after a full row", {"abcdefghij", "k"}, {"abcdefghij", "k"}, 1},
      {"line end after a full row", {"abcdefghij", "\n", "k"}, {"abcdefghij", "k"}, 1},
      {"longer than a row wraps", {"ab", "cdefghijklmn"}, {"ab", "cdefghijkl", "mn"}, 2},
      {"at the start of a row, wraps at once", {"abcdefghijklmn"}, {"abcdefghij", "klmn"}, 4},
      {"empty line gives an empty row", {"ab", "\n", "\n", "c"}, {"ab", "", "c"}, 1},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    Console console(terminal);
    for (const std::string& text : c.texts) {
      if (text == "\n") {
        ShowLine(console, "");
      } else {
        ShowText(console, text);
      }
    }
    EXPECT_EQ(terminal.Rows(), c.rows) << c.name;
    EXPECT_EQ(console.column, c.column) << c.name;
    EXPECT_EQ(terminal.unknownSequences, "") << c.name;
  }
}

TEST(ConsoleTerminalTest, PromptFollowsTheRowRuleAndMayWrap) {
  struct Case {
    const char* name;
    std::string before;  // shown with ShowText first
    std::string prompt;
    std::string keys;
    std::string answer;
    Rows rows;
  };
  const Case cases[] = {
      {"does not fit: next row", "12345", "Name: ", "xyz\r", "xyz", {"12345", "Name: xyz"}},
      {"fits behind the text", "123", "Nm: ", "xyz\r", "xyz", {"123Nm: xyz"}},
      {"longer than a row", "", "A long prompt: ", std::string("xyz") + kLeft + "W\r", "xyWz",
       {"A long pro", "mpt: xyWz"}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    terminal.Type(c.keys);
    Console console(terminal);
    ShowText(console, c.before);
    EXPECT_EQ(ReadAnswer(console, c.prompt), c.answer) << c.name;
    EXPECT_EQ(terminal.Rows(), c.rows) << c.name;
    EXPECT_EQ(terminal.cursor(), (Cursor{static_cast<int>(c.rows.size()), 0})) << c.name;
  }
}

TEST(ConsoleTerminalTest, RedirectedOutputGetsTheCompletedAnswerOnly) {
  // The keyboard is a terminal but the output is not: no cursor movement is written,
  // only the prompt, the answer as it stands at Enter, and the line end.
  struct Case {
    std::string keys;
    std::string written;
  };
  const Case cases[] = {
      {std::string("abx\x7f" "d") + kLeft + "c" + kEnd + "e\r", "Ab: abcde\r\n"},
      {"ab\x1b[D\x03", "Ab: ab*Break*"},
      {std::string(256, 'x') + "\r", "Ab: " + std::string(255, 'x') + "\r\n"},
      {"a\x9b" "b\x85\r", "Ab: a\x9b" "b\x85\r\n"},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    terminal.outputIsTerminal = false;
    terminal.Type(c.keys);
    Console console(terminal);
    try {
      ReadAnswer(console, "Ab: ");
    } catch (const BreakRequested&) {
    }
    EXPECT_EQ(terminal.written, c.written);
    EXPECT_FALSE(terminal.rawMode);
  }
}

TEST(ConsoleTerminalTest, RedirectedInputAndOutputKeepEveryByte) {
  EmulatedTerminal terminal(10);
  terminal.inputIsTerminal = false;
  terminal.outputIsTerminal = false;
  terminal.Type("A\x1b]2;x\a\x9b\r");
  Console console(terminal);
  EXPECT_EQ(ReadAnswer(console, "Ab: "), "A\x1b]2;x\a\x9b");
  ShowLine(console, "\x1b[2J\x9b");
  EXPECT_EQ(terminal.written, "Ab: A\x1b]2;x\a\x9b\r\n\x1b[2J\x9b\r\n");
}

TEST(ConsoleTerminalTest, KeyPressStepTakesOneKeyAndDropsWhatFollowsIt) {
  struct Case {
    const char* name;
    std::string duringPause;  // typed ahead, before the keys are discarded
    std::vector<std::string> afterDiscard;
    std::string pendingAtEnd;  // keys neither read nor discarded
  };
  const Case cases[] = {
      {"a key", "typed ahead", {"k", "later"}, "later"},
      {"Ctrl+C during the pause is the key", "x\x03y", {"k"}, "k"},
      {"the rest of F5 and the keys right behind it", "", {"\x1b[15~ls\r", "later"}, "later"},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(40);
    if (!c.duringPause.empty()) terminal.Type(c.duringPause);
    for (const std::string& keys : c.afterDiscard) terminal.TypeAfterDiscard(keys);
    Console console(terminal);
    AwaitKeyToReturn(console);
    EXPECT_EQ(terminal.PendingKeys(), c.pendingAtEnd) << c.name;
    EXPECT_EQ(terminal.Rows(), (Rows{"", "Press any key to return to system"})) << c.name;
    EXPECT_EQ(terminal.readsOutsideRawMode, 0) << c.name;
    EXPECT_FALSE(terminal.rawMode) << c.name;
  }
}

TEST(ConsoleTerminalTest, ClearScreenAndTheKeyPressStep) {
  EmulatedTerminal terminal(20);
  terminal.Type("typed ahead");
  Console console(terminal);
  ShowText(console, "old");
  ClearScreen(console);
  EXPECT_EQ(terminal.Rows(), Rows{});
  EXPECT_EQ(terminal.cursor(), (Cursor{0, 0}));

  ShowLine(console, "report");
  terminal.TypeAfterDiscard("k");
  AwaitKeyToReturn(console);
  EXPECT_EQ(terminal.discarded, "typed ahead");
  EXPECT_EQ(terminal.Rows(), (Rows{"report", "", "Press any key to ret", "urn to system"}));
  EXPECT_EQ(terminal.cursor(), (Cursor{4, 0}));
  EXPECT_EQ(terminal.readsOutsideRawMode, 0);
  EXPECT_FALSE(terminal.rawMode);
}

// Counts the writes that follow each key read: `writesAfterKey[0]` before the first
// key, `writesAfterKey[k]` after the k-th (a key's first byte is read with ReadByte,
// the rest of its sequence with ReadByteWithin).
class CountsWritesPerKey final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  int ReadByte() override {
    writesAfterKey.push_back(0);
    return ForwardingPlatform::ReadByte();
  }
  void Write(std::string_view bytes) override {
    ++writesAfterKey.back();
    ForwardingPlatform::Write(bytes);
  }
  std::vector<int> writesAfterKey{0};
};

TEST(ConsoleTerminalTest, EachKeyIsDrawnWithOneWrite) {
  // Keys whose redraw has several pieces: a wrap completed before a character, a
  // Backspace that pulls the answer back over the row end, a resize and a continue
  // that draw everything again. A Left at the start draws nothing. With the output
  // redirected only the prompt and, at Enter, the answer are written.
  struct Case {
    bool outputIsTerminal;
    std::vector<int> writesAfterKey;  // the prompt, a b c d e f g, Left, Left, Backspace,
                                      // resize, x, Home, Left, continue, Enter
  };
  const Case cases[] = {
      {true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
      {false, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    terminal.outputIsTerminal = c.outputIsTerminal;
    terminal.Type("abcdefg");
    terminal.Type(kLeft);
    terminal.Type(kLeft);
    terminal.Type("\x7f");
    terminal.ResizeThenType(8, "x");
    terminal.Type(kHome);
    terminal.Type(kLeft);
    terminal.ResumeThenType("", "\r");
    CountsWritesPerKey counting(terminal);
    Console console(counting);
    EXPECT_EQ(ReadAnswer(console, "Ab: "), "abcdxfg");
    EXPECT_EQ(counting.writesAfterKey, c.writesAfterKey) << c.outputIsTerminal;
    if (c.outputIsTerminal) {
      EXPECT_EQ(terminal.Rows(), (Rows{"Ab: abcd", "xfg"}));
    } else {
      EXPECT_EQ(terminal.written, "Ab: abcdxfg\r\n");
    }
  }
}

// ReadAnswer's result as a text: the answer, "<break>" or the fatal error's message.
std::string AnswerOrEnd(Console& console, std::string_view prompt, std::string_view initial) {
  try {
    return ReadAnswer(console, prompt, initial);
  } catch (const BreakRequested&) {
    return "<break>";
  } catch (const FatalError& error) {
    return error.message;
  }
}

TEST(ConsoleTerminalTest, InitialAnswerIsShownAndEditedLikeATypedOne) {
  struct Case {
    const char* name;
    std::string initial;
    std::vector<std::string> bursts;
    std::string result;
    Rows rows;
    Cursor cursor;
  };
  const Case cases[] = {
      {"shown, cursor at its end", "abcdefgh", {}, "Input past end of file",
       {"Ab: abcdef", "gh"}, {1, 2}},
      {"filling the row: the cursor waits on the next row", "abcdef", {}, "Input past end of file",
       {"Ab: abcdef"}, {1, 0}},
      {"kept with Enter", "abc", {"\r"}, "abc", {"Ab: abc"}, {1, 0}},
      {"typed on", "abcdef", {"g\r"}, "abcdefg", {"Ab: abcdef", "g"}, {2, 0}},
      {"edited at its start", "abcdefgh", {kHome, "X\r"}, "Xabcdefgh", {"Ab: Xabcde", "fgh"}, {2, 0}},
      {"Backspace from its end", "51,6416", {"\x7f\x7f\x7f\x7f\x7f", ".6416\r"}, "51.6416",
       {"Ab: 51.641", "6"}, {2, 0}},
      {"Esc erases it", "abc", {"\x1b", "z\r"}, "z", {"Ab: z"}, {1, 0}},
      {"Ctrl+C: *Break* behind it", "abc", {kLeft, "\x03"}, "<break>", {"Ab: abc*Br", "eak*"},
       {1, 4}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(10);
    for (const std::string& burst : c.bursts) terminal.Type(burst);
    Console console(terminal);
    EXPECT_EQ(AnswerOrEnd(console, "Ab: ", c.initial), c.result) << c.name;
    EXPECT_EQ(terminal.Rows(), c.rows) << c.name;
    EXPECT_EQ(terminal.cursor(), c.cursor) << c.name;
    EXPECT_EQ(terminal.unknownSequences, "") << c.name;
  }
}

// With an answer to recall, Up puts it in the editor in place of what stands there and
// Down the initial answer, each whole, the cursor at its end.
TEST(ConsoleTerminalTest, UpBringsBackTheRecalledAnswerAndDownTheInitialOne) {
  constexpr char kUp[] = "\x1b[A";
  constexpr char kDown[] = "\x1bOB";
  struct Case {
    std::vector<std::string> bursts;
    std::string result;
    Rows rows;
  };
  const Case cases[] = {
      {{kUp, "\r"}, "0006703", {"Ab: 0006703"}},
      {{kUp, kDown, "\r"}, ".0006703", {"Ab: .0006703"}},
      {{"99", kUp, "1\r"}, "00067031", {"Ab: 00067031"}},
      {{kUp, kHome, "x", kDown, kLeft, "y\r"}, ".000670y3", {"Ab: .000670y3"}},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(20);
    for (const std::string& burst : c.bursts) terminal.Type(burst);
    Console console(terminal);
    EXPECT_EQ(ReadTypedAnswer(console, "Ab: ", {".0006703", "0006703"}).text, c.result);
    EXPECT_EQ(terminal.Rows(), c.rows) << c.result;
    EXPECT_EQ(terminal.unknownSequences, "") << c.result;
  }
}

// An answer typed, pasted or given longer than 255 characters is cut, until it is made
// shorter again.
TEST(ConsoleTerminalTest, AnAnswerIsCutWhenACharacterPast255WasRefused) {
  const std::string full(255, 'x');
  const std::string longer(300, 'x');
  struct Case {
    std::string initial;
    std::vector<std::string> bursts;
    std::string answer;
    bool cut;
  };
  const Case cases[] = {
      {"", {longer, "\r"}, full, true},
      {"", {full, "\r"}, full, false},
      {longer, {"\r"}, full, true},
      {longer, {"\x7f", "\r"}, full.substr(1), false},
      {"", {longer, "\x7f", "y\r"}, full.substr(1) + "y", false},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(80);
    for (const std::string& burst : c.bursts) terminal.Type(burst);
    Console console(terminal);
    const TypedAnswer typed = ReadTypedAnswer(console, "Ab: ", {c.initial});
    EXPECT_EQ(typed.text, c.answer);
    EXPECT_EQ(typed.cut, c.cut) << c.initial.size() << " " << c.bursts.size();
  }
}

TEST(ConsoleTerminalTest, InitialAnswerWithRedirectedOutputOrInput) {
  // Redirected output: the answer as it stands at Enter, after the prompt; an initial
  // answer longer than an answer may be is cut to 255 characters.
  EmulatedTerminal keyboard(10);
  keyboard.outputIsTerminal = false;
  keyboard.Type(std::string(kLeft) + "X\r");
  keyboard.Type("y\r");
  Console keyboardConsole(keyboard);
  EXPECT_EQ(ReadAnswer(keyboardConsole, "Ab: ", "abc"), "abXc");
  EXPECT_EQ(ReadAnswer(keyboardConsole, "Ab: ", std::string(300, 'x')), std::string(255, 'x'));
  EXPECT_EQ(keyboard.written, "Ab: abXc\r\nAb: " + std::string(255, 'x') + "\r\n");

  // Redirected input: the answer is what the input holds, the initial one not typed.
  EmulatedTerminal redirected(10);
  redirected.inputIsTerminal = false;
  redirected.outputIsTerminal = false;
  redirected.Type("\rd\r");
  Console redirectedConsole(redirected);
  EXPECT_EQ(ReadAnswer(redirectedConsole, "Ab: ", "abc"), "");
  EXPECT_EQ(ReadAnswer(redirectedConsole, "Ab: ", "abc"), "d");
  EXPECT_EQ(redirected.written, "Ab: \r\nAb: d\r\n");
}

std::string Pasted(std::string_view bytes) { return "\x1b[200~" + std::string(bytes) + "\x1b[201~"; }

// A paste at a prompt where "ab" stands, the cursor after "a": one line is typed text,
// several lines go to the run's judge (none here: refused), and a refusal leaves the
// answer as it was, the prompt shown again below its line.
TEST(ConsoleTerminalTest, APasteOfOneLineIsTypedAndOneOfSeveralIsJudged) {
  const std::string refused = "The paste holds no element set: nothing of it was typed.";
  struct Case {
    const char* name;
    std::string bytes;
    bool judged;          // a judge that refuses with "No set."
    std::string answer;   // at Enter
    Rows rows;
    int bells;
  };
  const Case cases[] = {
      {"one line, its line end dropped", "cd\r", false, "acdb", {"Ab: acdb"}, 0},
      {"a tab and control bytes", "c\td\x07\x1b" "e\r\n", false, "ac      deb", {"Ab: ac      deb"}, 0},
      {"past 255 characters: the bell", std::string(300, 'x'), false, "a" + std::string(253, 'x') + "b",
       {}, 1},
      {"several lines, no judge", "x\ry\r", false, "ab", {"Ab: ab", refused, "Ab: ab"}, 1},
      {"several lines, LF", "x\ny", false, "ab", {"Ab: ab", refused, "Ab: ab"}, 1},
      {"several lines refused by the judge", "x\r\ny\r\n", true, "ab", {"Ab: ab", "No set.", "Ab: ab"}, 1},
      {"one line longer than is judged", std::string(kLongestPaste + 1, 'x'), false, "ab",
       {"Ab: ab", refused, "Ab: ab"}, 1},
  };
  for (const Case& c : cases) {
    EmulatedTerminal terminal(80);
    terminal.Type("ab");
    terminal.Type(kLeft);
    terminal.Type(Pasted(c.bytes));
    terminal.Type("\r");
    Console console(terminal);
    std::string judged;
    if (c.judged) {
      console.judgePaste = [&judged](std::string_view lines) {
        judged = lines;
        return std::string("No set.");
      };
    }
    EXPECT_EQ(ReadAnswer(console, "Ab: "), c.answer) << c.name;
    if (!c.rows.empty()) {
      EXPECT_EQ(terminal.Rows(), c.rows) << c.name;
    }
    EXPECT_EQ(terminal.bells, c.bells) << c.name;
    EXPECT_EQ(judged, c.judged ? "x\ny\n" : "") << c.name;
    EXPECT_EQ(terminal.unknownSequences, "") << c.name;
  }
}

TEST(ConsoleTerminalTest, APasteTheJudgeTakesEndsThePromptsRowAndThrows) {
  EmulatedTerminal terminal(80);
  terminal.Type("ab");
  terminal.Type(Pasted("1\r2\r\n3\r"));
  Console console(terminal);
  std::string judged;
  console.judgePaste = [&judged](std::string_view lines) {
    judged = lines;
    return std::string();
  };
  EXPECT_THROW(ReadAnswer(console, "Ab: "), PastedSet);
  EXPECT_EQ(judged, "1\n2\n3\n");
  EXPECT_EQ(console.column, 0);
  ShowLine(console, "next");
  EXPECT_EQ(terminal.Rows(), (Rows{"Ab: ab", "next"}));
  EXPECT_EQ(terminal.bells, 0);
}

// Bracketed paste is asked for while an answer is edited and stopped at every way out;
// never with the output redirected, nor outside an answer.
TEST(ConsoleTerminalTest, BracketedPasteIsAskedOnlyWhileAnAnswerIsEdited) {
  constexpr char kAsked[] = "\x1b[?2004h", kStopped[] = "\x1b[?2004l";
  const struct {
    const char* name;
    std::string keys;
  } ends[] = {{"Enter", "a\r"}, {"Ctrl+C", "a\x03"}, {"the end of input", "a"}, {"a paste taken", Pasted("1\r2")}};
  for (const auto& end : ends) {
    EmulatedTerminal terminal(80);
    terminal.Type(end.keys);
    Console console(terminal);
    console.judgePaste = [](std::string_view) { return std::string(); };
    ShowText(console, "before ");
    try {
      ReadAnswer(console, "Ab: ");
    } catch (...) {
    }
    ShowText(console, " after");
    const std::size_t asked = terminal.written.find(kAsked);
    EXPECT_EQ(terminal.written.substr(0, asked + 8), std::string("before ") + kAsked) << end.name;
    const std::size_t stopped = terminal.written.find(kStopped);
    EXPECT_NE(stopped, std::string::npos) << end.name;
    EXPECT_EQ(terminal.written.find("Ab: "), asked + 8) << end.name;
    EXPECT_EQ(terminal.written.substr(stopped + 8), " after") << end.name;
    EXPECT_FALSE(terminal.bracketedPaste) << end.name;
  }
  EmulatedTerminal redirectedOutput(80);
  redirectedOutput.outputIsTerminal = false;
  redirectedOutput.Type(Pasted("c") + "\r");
  Console console(redirectedOutput);
  EXPECT_EQ(ReadAnswer(console, "Ab: "), "c");
  EXPECT_EQ(redirectedOutput.written, "Ab: c\r\n");
}

}  // namespace
}  // namespace orbwrite
