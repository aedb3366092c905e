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
    std::array<char, 15> name{};
    std::array<char, 8> designation{};
    StoreTextField(name, c.answer);
    StoreTextField(designation, c.answer);
    EXPECT_EQ(std::string(name.data(), name.size()), c.name) << c.answer;
    EXPECT_EQ(std::string(designation.data(), designation.size()), c.designation) << c.answer;
  }
}

TEST(TextFieldTest, UpperCaseChangesOnlyTheSmallLettersAndTheThirtyTwoAccentedOnes) {
  int changed = 0;
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    if (UpperCase(byte) != byte) ++changed;
  }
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
