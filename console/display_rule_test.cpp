#include "console/display_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace orbwrite {
namespace {

// A code page of two bytes a character, as Windows describes one: 0x81-0x9F and
// 0xE0-0xFC begin a character of two, 0xA0 and 0xFD-0xFF stand for nothing, the rest
// is ASCII or a character of one byte.
DisplayRule TwoByteCodePage() {
  return CodePageDisplay(
      [](unsigned char byte) -> std::optional<char32_t> {
        if (byte == 0xA0 || byte >= 0xFD) return std::nullopt;
        return byte < 0x80 ? char32_t{byte} : char32_t{0xFF61} + (byte - 0xA1u);
      },
      [](unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); });
}

// Code page 1252 as Windows reads it: 0x80 is the euro sign, 0x81 and 0x8D stand for
// the 8-bit controls U+0081 and U+008D, 0x9A is a letter; the rest of 0x80-0x9F is
// left out here as letters too.
DisplayRule CodePage1252() {
  return CodePageDisplay(
      [](unsigned char byte) -> std::optional<char32_t> {
        if (byte == 0x80) return char32_t{0x20AC};
        if (byte == 0x81 || byte == 0x8D) return char32_t{byte};
        if (byte > 0x80 && byte < 0xA0) return char32_t{0x0160};
        return char32_t{byte};
      },
      [](unsigned char) { return false; });
}

TEST(DisplayRuleTest, ShownTextAndColumnsByRule) {
  struct Case {
    const char* what;
    DisplayRule rule;
    std::string text;
    std::string shown;
    std::size_t columns;
  };
  const Case cases[] = {
      {"8-bit: C0, DEL and C1 controls", EightBitDisplay(), "A\x1b]2;x\a\x7f\x9b" "2J", "A?]2;x???2J", 11},
      {"8-bit: Latin-1 letters stay", EightBitDisplay(), "\xe9t\xe9", "\xe9t\xe9", 3},
      {"8-bit: a UTF-8 name, byte by byte", EightBitDisplay(), "\xc4\x80\xc4\x92", "\xc4?\xc4?", 4},
      {"UTF-8: names shown whole", Utf8Display(), "\xc4\x80\xc4\x92\xc4\xaa \xc7\x84", "\xc4\x80\xc4\x92\xc4\xaa \xc7\x84", 5},
      {"UTF-8: Cyrillic r to ya", Utf8Display(), "\xd1\x80\xd1\x8f", "\xd1\x80\xd1\x8f", 2},
      {"UTF-8: three and four bytes", Utf8Display(), "\xe2\x82\xac\xf0\x9f\x9b\xb0", "\xe2\x82\xac\xf0\x9f\x9b\xb0", 2},
      // An ideograph, a kana, a Hangul syllable, a full-width A, an ideograph past the
      // first plane: two columns each; the ideographic space and a leading Hangul jamo
      // two, the half-width full stop and a vowel jamo one.
      {"UTF-8: wide characters", Utf8Display(), "\xe8\xa1\x9b\xe3\x81\x82\xea\xb0\x80\xef\xbc\xa1\xf0\xa0\x80\x80",
       "\xe8\xa1\x9b\xe3\x81\x82\xea\xb0\x80\xef\xbc\xa1\xf0\xa0\x80\x80", 10},
      {"UTF-8: wide and narrow neighbours", Utf8Display(), "\xe3\x80\x80\xef\xbd\xa1\xe1\x84\x80\xe1\x85\xa0",
       "\xe3\x80\x80\xef\xbd\xa1\xe1\x84\x80\xe1\x85\xa0", 6},
      {"UTF-8: a C1 control on its own", Utf8Display(), "\x9b" "2J", "?2J", 3},
      {"UTF-8: a C1 control in UTF-8", Utf8Display(), "\xc2\x9b" "2J\xc2\xa0", "?2J\xc2\xa0", 4},
      {"UTF-8: C0 controls", Utf8Display(), "a\x1b[2J\a", "a?[2J?", 6},
      {"UTF-8: a lead byte without its rest", Utf8Display(), "\xc3(\xe2\x82", "?(??", 4},
      {"UTF-8: overlong, surrogate, past U+10FFFF", Utf8Display(), "\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",
       "?????????", 9},
      {"code page 1252", CodePage1252(), "\x80\x81\x8d\x9a\x1b\xe9", "\x80??\x9a?\xe9", 6},
      {"two bytes a character, two columns", TwoByteCodePage(), "\x82\xa0" "a\xe0\x40\xb1", "\x82\xa0" "a\xe0\x40\xb1", 6},
      {"two bytes: a lead byte without its second", TwoByteCodePage(), "\x82\x1b" "a\x82", "??a?", 4},
      {"two bytes: a byte that stands for nothing", TwoByteCodePage(), "\xa0\xfd", "??", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownText(c.rule, c.text), c.shown) << c.what;
    EXPECT_EQ(ShownColumns(c.rule, c.text), c.columns) << c.what;
  }
}

TEST(DisplayRuleTest, LineFeedsKeptOnlyWhenAsked) {
  EXPECT_EQ(ShownText(Utf8Display(), "a\n\xc3\xa9\n"), "a?\xc3\xa9?");
  EXPECT_EQ(ShownText(Utf8Display(), "a\n\xc3\xa9\x1b\n", true), "a\n\xc3\xa9?\n");
}

TEST(DisplayRuleTest, CharactersAndTheirUnfinishedStart) {
  const DisplayRule utf8 = Utf8Display();
  const std::string text = "a\xc3\xa9\xe2\x82\xac\x9b";
  // Inside a character, the length is that of the byte alone (no character begins there).
  struct Case {
    std::size_t at, length, start;
  };
  const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 1, 1}, {3, 3, 3}, {5, 1, 3}, {6, 1, 6}, {7, 0, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterLength(utf8, text, c.at), c.length) << c.at;
    EXPECT_EQ(CharacterStart(utf8, text, c.at), c.start) << c.at;
  }
  struct Tail {
    DisplayRule rule;
    std::string text;
    std::size_t unfinished;
  };
  const Tail tails[] = {
      {utf8, "a\xe2", 1},          {utf8, "a\xe2\x82", 2},  {utf8, "a\xe2\x82\xac", 0},
      {utf8, "\xf0\x9f\x9b", 3},   {utf8, "a\x82", 0},      {utf8, "\xe0\x80", 0},
      {EightBitDisplay(), "\xc3", 0}, {TwoByteCodePage(), "a\x82", 1}, {TwoByteCodePage(), "\x82\x82", 0},
  };
  for (const Tail& t : tails) EXPECT_EQ(UnfinishedCharacter(t.rule, t.text), t.unfinished) << t.text;
}

TEST(DisplayRuleTest, TheLocaleAsTheCLibraryReadsIt) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},   {"", "", "de_DE.utf8", true},
      {"C", nullptr, "en_US.UTF-8", false},      {nullptr, "C.UTF-8", "C", true},
      {nullptr, "ru_RU.KOI8-R", "ru_RU.UTF-8", false}, {nullptr, nullptr, "sr_RS.UTF-8@latin", true},
      {nullptr, nullptr, "de_DE.ISO-8859-1", false},   {nullptr, nullptr, "en_US", false},
      {nullptr, nullptr, "POSIX", false},        {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "de_DE@euro", false},
  };
  for (const Case& c : cases) {
    const bool utf8 = LocaleDisplay(c.lcAll, c.lcCtype, c.lang).form == DisplayRule::Form::kUtf8;
    EXPECT_EQ(utf8, c.utf8) << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
                            << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace orbwrite
