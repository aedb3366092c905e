/*
 * Checks how an answer ends up in a fixed-width text field, and the upper-casing behind it. Two
 * tables of answers go through StoreTextField into fields of 15 and 8 bytes, so one row shows both
 * the padding and the cut; the first table holds ASCII and code page 850 text, the second UTF-8
 * and byte strings that only resemble it. The last test runs UpperCase alone over all byte values.
 */
#include "dialogue/text_field.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orbwrite {
namespace {

TEST(TextFieldTest, CutThenFirstCharacterUpperCasedThenPadded) {
  const struct {
    std::string answer;
    std::string name;         // width 15
    std::string designation;  // width 8
  } cases[] = {
      {"", "               ", "        "},
      {"testsat 1", "Testsat 1      ", "Testsat "},
      {"TESTSAT 1", "TESTSAT 1      ", "TESTSAT "},
      {"98067a", "98067a         ", "98067a  "},
      {" iss", " iss           ", " iss    "},
      {"abcdefghijklmnopqrst", "Abcdefghijklmno", "Abcdefgh"},
      {"zulu", "Zulu           ", "Zulu    "},
      {"{x", "{x             ", "{x      "},
      {"\x82t\x82", "\x90t\x82            ", "\x90t\x82     "},  // 130 -> 144
      {"\x98", "Y              ", "Y       "},                // 152 -> Y
      {"\x90", "\x90              ", "\x90       "},            // a capital stays
      {"               x", "               ", "        "},  // the cut comes first
  };
  for (const auto& c : cases) {
    // The array size sets the template's width. The array starts as zero bytes, so a place left
    // without its blank would show up as a difference.
    std::array<char, 15> name{};
    std::array<char, 8> designation{};
    StoreTextField(name, c.answer);
    StoreTextField(designation, c.answer);
    // The field has no terminating zero, so the string is built from pointer and size.
    EXPECT_EQ(std::string(name.data(), name.size()), c.name) << c.answer;
    EXPECT_EQ(std::string(designation.data(), designation.size()), c.designation) << c.answer;
  }
}

// The lead bytes 228 and 236 are also small letters in the code page 850 list (228 -> 229, 236 ->
// 237). Upper-casing them as single bytes would turn one CJK character into another.
TEST(TextFieldTest, Utf8AnswersAreCutAtWholeCharactersAndOnlyAnAsciiFirstLetterUpperCased) {
  const std::string zhong = "\xe4\xb8\xad", xing = "\xe6\x98\x9f";  // CJK, lead 228 and 230
  const std::string wi = "\xec\x9c\x84", seong = "\xec\x84\xb1";    // Korean, lead 236
  // Each has the length and lead byte of a three-byte character, but a second byte out of range:
  // 0x80 after 0xE0, 0xA0 after 0xED. Nine such bytes in 8 are therefore cut at 8, not at 6.
  const std::string overlong = "\xe0\x80\xad", surrogate = "\xed\xa0\x80";  // not UTF-8
  const struct {
    std::string answer;
    std::string name;         // width 15
    std::string designation;  // width 8
  } cases[] = {
      {zhong + xing + " 1", zhong + xing + " 1       ", zhong + xing + " 1"},
      {wi + seong + " 1", wi + seong + " 1       ", wi + seong + " 1"},
      // Cut inside the third character (8 bytes) and the sixth (15 bytes).
      {wi + seong + zhong, wi + seong + zhong + "      ", wi + seong + "  "},
      {zhong + zhong + zhong + zhong + zhong + "a", zhong + zhong + zhong + zhong + zhong,
       zhong + zhong + "  "},
      {"sat" + zhong + xing, "Sat" + zhong + xing + "      ", "Sat" + zhong + "  "},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9          ", "\xc3\xa9t\xc3\xa9   "},
      // Not UTF-8: code page 850 upper-cases the first byte, the cut is at the width.
      {"\xe4rger", "\xe5rger          ", "\xe5rger   "},  // Latin-1 a umlaut
      {"\xe4\xb8", "\xe5\xb8             ", "\xe5\xb8      "},  // a character cut off
      {overlong + overlong + overlong, overlong + overlong + overlong + "      ",
       overlong + overlong + "\xe0\x80"},
      {surrogate + surrogate + surrogate, surrogate + surrogate + surrogate + "      ",
       surrogate + surrogate + "\xed\xa0"},
  };
  for (const auto& c : cases) {
    std::array<char, 15> name{};
    std::array<char, 8> designation{};
    StoreTextField(name, c.answer);
    StoreTextField(designation, c.answer);
    EXPECT_EQ(std::string(name.data(), name.size()), c.name) << ::testing::PrintToString(c.answer);
    EXPECT_EQ(std::string(designation.data(), designation.size()), c.designation)
        << ::testing::PrintToString(c.answer);
  }
}

TEST(TextFieldTest, UpperCaseChangesOnlyTheSmallLettersAndTheThirtyTwoAccentedOnes) {
  int changed = 0;
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    if (UpperCase(byte) != byte) ++changed;
  }
  // The count catches a byte changed by mistake, but not a wrong capital; the pairs below check
  // some of those.
  EXPECT_EQ(changed, 26 + 32);
  const struct {
    unsigned char lower;
    unsigned char upper;
  } pairs[] = {{'a', 'A'}, {'z', 'Z'}, {129, 154}, {135, 128}, {152, 'Y'},
               {166, 'A'}, {167, 'O'}, {236, 237}, {'A', 'A'}, {128, 128}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(static_cast<unsigned char>(UpperCase(static_cast<char>(pair.lower))), pair.upper)
        << int{pair.lower};
  }
}

}  // namespace
}  // namespace orbwrite
