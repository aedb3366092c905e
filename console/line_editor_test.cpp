/*
 * Drives an AnswerEdit through scripted key presses and compares the answer, cursor, bells and
 * `cut` flag that result. Tables of cases carry the expectations: TypeSteps turns a case's steps
 * into ApplyKey calls on a fresh, empty answer in insert mode, and the test then inspects the edit
 * it returns. The PutAnswer and `changedFrom` tests use those steps only to reach a starting
 * state, then make the one call they examine. No state passes from one case to the next, so cases
 * can be added or reordered freely.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbwrite {
namespace {

// Keys as a reader writes them: texts typed character by character, and editing keys.
using Step = std::variant<std::string, KeyKind>;

// The edit as the last key left it, with the number of keys that rang the bell.
struct Typed {
  AnswerEdit edit;
  // Counts keys, not lost characters: a Tab stops at its first refused blank and adds one at most.
  int bells = 0;
};

// Without a `rule` each byte is a character. The rule is set before the first key because it
// decides how each typed byte joins the ones before it.
Typed TypeSteps(const std::vector<Step>& steps, const DisplayRule& rule = EightBitDisplay()) {
  Typed typed;
  typed.edit.rule = rule;
  auto apply = [&](const Key& key) {
    if (ApplyKey(typed.edit, key).bell) ++typed.bells;
  };
  for (const Step& step : steps) {
    if (const auto* text = std::get_if<std::string>(&step)) {
      // A character of several bytes becomes several Character keys, just as ReadKey delivers it,
      // so joining the bytes is left to ApplyKey.
      for (const char c : *text) apply(Key{KeyKind::Character, c});
    } else {
      apply(Key{std::get<KeyKind>(step), 0});
    }
  }
  return typed;
}

using enum KeyKind;

// Covers the 8-bit rule away from the length limit, with the keys at either end of the answer,
// where they must do nothing. Tab after "ab" types 8 - 2 % 8 = 6 blanks, so the "c" that follows
// leaves the cursor at 9; after "abcdefgh" it types a full 8. In overwrite mode the 8 blanks of a
// Tab at Home replace "abcdefgh" and leave "ij".
TEST(LineEditorTest, KeysGiveAnswerAndCursor) {
  struct Case {
    std::vector<Step> steps;
    std::string answer;
    std::size_t cursor;
  };
  const Case cases[] = {
      {{"abc"}, "abc", 3},
      {{"abc", Left, Left, "X"}, "aXbc", 2},
      {{"abc", Home, "X", End, "Y"}, "XabcY", 5},
      {{"abc", Left, Left, Left, Left, Right}, "abc", 1},
      {{"abc", Right, "d"}, "abcd", 4},
      {{"abc", Left, Backspace}, "ac", 1},
      {{"abc", Home, Backspace}, "abc", 0},
      {{"abc", Home, Delete}, "bc", 0},
      {{"abc", Delete}, "abc", 3},
      {{"abc", Left, Insert, "XY"}, "abXY", 4},
      {{"abc", Home, Insert, "X", Insert, "Y"}, "XYbc", 2},
      {{"abcd", Left, Left, EraseBefore}, "cd", 0},
      {{"abcd", Left, Left, EraseAfter}, "ab", 2},
      {{"abcd", Left, EraseAnswer, "x"}, "x", 1},
      {{"ab", Tab, "c"}, "ab      c", 9},
      {{"abcdefgh", Tab}, "abcdefgh        ", 16},
      {{"abc", Home, Tab}, "        abc", 8},
      {{"abcdefghij", Home, Insert, Tab}, "        ij", 8},
      {{"a", Enter, Break, Ignored, WindowResized, "b"}, "ab", 2},
      {{"\xe9\xff\x80"}, "\xe9\xff\x80", 3},
  };
  for (const Case& c : cases) {
    const Typed typed = TypeSteps(c.steps);
    EXPECT_EQ(typed.edit.answer, c.answer) << "expected " << c.answer;
    EXPECT_EQ(typed.edit.cursor, c.cursor) << "answer " << c.answer;
    // A bell here would mean that a key was refused although the answer has room.
    EXPECT_EQ(typed.bells, 0) << "answer " << c.answer;
  }
}

// Under UTF-8 the keys take whole characters, their bytes typed one key each. "é" is
// C3 A9, "€" E2 82 AC; a lone C3 is a byte of no character.
TEST(LineEditorTest, UnderUtf8TheKeysTakeWholeCharacters) {
  const std::string e = "\xc3\xa9", euro = "\xe2\x82\xac";
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string answer;
    std::size_t cursor;
  };
  // In overwrite mode the first byte of "é" replaces "x" and the second joins it instead of
  // replacing "y", which gives "éy" with the cursor at 2. In the last case Delete removes the "x"
  // between C3 and A9 with the cursor at 1; the two bytes become one character, and the cursor is
  // moved behind it, to 2.
  const Case cases[] = {
      {"Left over a character", {"a" + e + "b", Left, Left, "x"}, "ax" + e + "b", 2},
      {"Right over a character", {"a" + euro, Home, Right, Right, "x"}, "a" + euro + "x", 5},
      {"Backspace", {"a" + euro, Backspace}, "a", 1},
      {"Delete", {e + "b", Home, Delete}, "b", 0},
      {"Tab counts characters", {e, Tab}, e + "       ", 9},
      {"overwrite with a character of two bytes", {"xy", Home, Insert, e}, e + "y", 2},
      {"overwrite with a character of three bytes", {"xyz", Home, Insert, euro}, euro + "yz", 3},
      {"overwrite of a character by a letter", {e + euro, Home, Insert, "ab"}, "ab", 2},
      {"a byte of no character is one", {"\xc3(", Left, Backspace}, "(", 0},
      {"a byte that finishes the one before the cursor", {"\xc3", "\xa9", "b"}, e + "b", 3},
      {"bytes joined by a Delete between them", {"\xc3x\xa9", Home, Right, Delete}, e, 2},
  };
  for (const Case& c : cases) {
    const Typed typed = TypeSteps(c.steps, Utf8Display());
    EXPECT_EQ(typed.edit.answer, c.answer) << c.name;
    EXPECT_EQ(typed.edit.cursor, c.cursor) << c.name;
  }
  // In the 8-bit rule the same bytes are a character each.
  const Typed eightBit = TypeSteps({"a" + e, Left, "x"});
  // Left steps over A9 alone, so the "x" lands between the two bytes.
  EXPECT_EQ(eightBit.edit.answer, "a\xc3x\xa9");
}

// The limit stops only growth: overwriting a character in a full answer is accepted, but at its
// end there is nothing to replace, so the key inserts and is refused.
TEST(LineEditorTest, AnswerNeverGrowsPast255WithABellForEachRefusal) {
  const std::string full(255, 'a');
  const std::string almostFull(254, 'a');
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string answer;
    int bells;
    bool cut;   // a character refused, and the answer still full
  };
  // With 254 characters a Tab wants 8 - 254 % 8 = 2 blanks: the first fits, the second rings the
  // bell. Moving the cursor keeps `cut`, as the answer is still full. Backspace clears it, and
  // filling the last place again does not set it, since nothing was refused then.
  const Case cases[] = {
      {"256th character", {full, "bc"}, full, 2, true},
      {"Tab with room for one blank", {almostFull, Tab}, almostFull + " ", 1, true},
      {"insert in the middle of a full answer", {full, Home, "b"}, full, 1, true},
      {"overwrite in a full answer", {full, Home, Insert, "b"}, "b" + full.substr(1), 0, false},
      {"overwrite at the end of a full answer", {full, Insert, "b"}, full, 1, true},
      {"room made by Backspace", {full, Backspace, "b"}, almostFull + "b", 0, false},
      {"refused, then moved over", {full, "b", Home, Left}, full, 1, true},
      {"refused, then made shorter", {full, "b", Backspace}, almostFull, 1, false},
      {"refused, shorter, full again", {full, "b", Backspace, "c"}, almostFull + "c", 1, false},
  };
  for (const Case& c : cases) {
    const Typed typed = TypeSteps(c.steps);
    EXPECT_EQ(typed.edit.answer, c.answer) << c.name;
    EXPECT_EQ(typed.bells, c.bells) << c.name;
    EXPECT_EQ(typed.edit.cut, c.cut) << c.name;
  }
}

// `cut` must come from the new text alone: a flag left by an earlier refusal is gone after a short
// text is put in.
TEST(LineEditorTest, PutAnswerReplacesTheAnswerWhole) {
  constexpr std::size_t kNothing = std::string::npos;
  const std::string full(255, 'a');
  struct Case {
    std::vector<Step> before;
    std::string text;
    std::string answer;
    std::size_t changedFrom;
    bool cut;
  };
  // "51,6339" and "51.6339" share two characters, so the change starts at 2. An empty text differs
  // from "abc" at 0, while an equal text reports npos even though the cursor moves from Home to
  // the end.
  const Case cases[] = {
      {{".0006703", Home}, "0006703", "0006703", 0, false},
      {{"51,6339"}, "51.6339", "51.6339", 2, false},
      {{"51.6339", Home}, "51.6339", "51.6339", kNothing, false},
      {{"abc"}, "", "", 0, false},
      {{}, full + "bc", full, 0, true},
      {{full, "b"}, "x", "x", 0, false},
  };
  for (const Case& c : cases) {
    Typed typed = TypeSteps(c.before);
    // This call also makes the replacement that the checks below look at.
    EXPECT_EQ(PutAnswer(typed.edit, c.text).changedFrom, c.changedFrom) << c.text;
    EXPECT_EQ(typed.edit.answer, c.answer);
    EXPECT_EQ(typed.edit.cursor, c.answer.size()) << c.text;
    EXPECT_EQ(typed.edit.cut, c.cut) << c.text;
  }
}

// The position is where redrawing can start, so keys that only move the cursor or flip the toggle
// must report npos.
TEST(LineEditorTest, ReportsWhereTheCharactersChanged) {
  constexpr std::size_t kNothing = std::string::npos;
  struct Case {
    std::vector<Step> before;
    Key key;
    std::size_t changedFrom;
  };
  // Backspace reports the place of the character it removed, 1 with the cursor at 2, while Delete
  // reports the cursor itself. A Tab in a full answer types no blank and so reports npos, though
  // it rings the bell.
  const Case cases[] = {
      {{"abc"}, {Character, 'd'}, 3},
      {{"abc", Left}, {Character, 'd'}, 2},
      {{"abc", Left}, {Backspace, 0}, 1},
      {{"abc", Home}, {Backspace, 0}, kNothing},
      {{"abc", Left}, {Delete, 0}, 2},
      {{"abc", Left}, {EraseBefore, 0}, 0},
      {{"abc", Left}, {EraseAfter, 0}, 2},
      {{"abc"}, {EraseAfter, 0}, kNothing},
      {{"abc", Left}, {EraseAnswer, 0}, 0},
      {{}, {EraseAnswer, 0}, kNothing},
      {{"abc"}, {Left, 0}, kNothing},
      {{"abc"}, {Insert, 0}, kNothing},
      {{std::string(255, 'a')}, {Tab, 0}, kNothing},
      {{"ab"}, {Tab, 0}, 2},
  };
  for (const Case& c : cases) {
    Typed typed = TypeSteps(c.before);
    // Copied first because ApplyKey changes the answer that the failure message shows.
    const std::string before = typed.edit.answer;
    EXPECT_EQ(ApplyKey(typed.edit, c.key).changedFrom, c.changedFrom)
        << "answer " << before << " key " << static_cast<int>(c.key.kind);
  }
}

}  // namespace
}  // namespace orbwrite
