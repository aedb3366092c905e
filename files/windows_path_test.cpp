/*
 * Runs tables of names through the three path decisions and compares the results as text. No file
 * or folder is touched and no Windows call is made, so the cases hold on every platform. Each case
 * is independent of the others, and a failure shows the name it was about.
 */
#include "files/windows_path.h"

#include <gtest/gtest.h>

#include <string>

namespace orbwrite {
namespace {

std::string Shown(std::u16string_view text) {
  std::string shown;
  for (const char16_t character : text) {
    shown += character < 128 ? static_cast<char>(character) : '#';
  }
  return shown;
}

TEST(WindowsPathTest, CharactersNoNameHoldsAreFoundAndADrivesOrADevicesColonPasses) {
  struct Case {
    std::u16string name;
    bool refused;
  };
  // "x:NUL:" passes with two colons because each is allowed by its own rule, the drive's and the
  // device's; in "C:\a:b\c" the second colon has neither. The literal with \x7F is in two pieces
  // because "b" would otherwise be read as another hex digit.
  const Case cases[] = {
      {u"C:\\work\\a.tle", false},
      {u"c:x.tle", false},
      {u"..\\other/c.tle", false},
      {u"Sat\u00E9lite \u885B\u661F.tle", false},
      {u"NUL:", false},
      {u"nul:", false},
      {u"COM1:", false},
      {u"lpt9:", false},
      {u"COM\u00B2:", false},
      {u"C:\\sub\\AUX:", false},
      {u"x:NUL:", false},
      {u"x:NULL:", true},
      {u"COM10:", true},
      {u"COM0:", true},
      {u"NULL:", true},
      {u"NUL:x", true},
      {u"NUL::", true},
      {u":", true},
      {u"a:b", false},       // drive A's current folder
      {u"ab:c", true},
      {u"1:x", true},
      {u"C:\\a:b\\c", true},
      {u"AUX:\\c", true},
      {u"a*b", true},
      {u"a?b", true},
      {u"a<b", true},
      {u"a>b", true},
      {u"a\"b", true},
      {u"a|b", true},
      {u"a\tb", true},
      {u"a\x7F" u"b", true},
      {u"\\\\?\\C:\\x", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsCharacterNoWindowsNameHolds(c.name), c.refused) << Shown(c.name);
}

TEST(WindowsPathTest, ANameInAFolderIsWhatWindowsMakesOfTheTwoTogether) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // A folder that ends with either slash keeps it and gets no second one; a name with a root or
  // drive of its own drops the folder.
  const Case cases[] = {
      {"C:", "x.tle", "C:x.tle"},         // the drive's current folder, not its root
      {"d:", ".x.tle.AbC123", "d:.x.tle.AbC123"},
      {"C:\\", "x.tle", "C:\\x.tle"},
      {"sub\\", "x.tle", "sub\\x.tle"},
      {"sub/", "x.tle", "sub/x.tle"},
      {"..\\up", "x.tle", "..\\up\\x.tle"},
      {".", "x.tle", ".\\x.tle"},
      {"", "x.tle", "x.tle"},
      {"sub", "\\x.tle", "\\x.tle"},
      {"sub", "/x.tle", "/x.tle"},
      {"sub", "E:x.tle", "E:x.tle"},
      {"\\\\server\\share", "x.tle", "\\\\server\\share\\x.tle"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinedName(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

// A full path gets the prefix from one character past the longest plain path on, the
// length the temporary name beside a target of 252 characters reaches.
TEST(WindowsPathTest, OnlyAFullPathLongerThanThePlainLimitGetsThePrefix) {
  // The folder has 3 + 200 + 1 = 204 characters, so 55 more reach the limit of 259, and `over` is
  // the first length past it.
  const std::u16string folder = u"C:\\" + std::u16string(200, u'f') + u"\\";
  const std::u16string fits = folder + std::u16string(kLongestPlainPath - folder.size(), u'n');
  const std::u16string over = fits + u"n";
  ASSERT_EQ(fits.size(), 259u);
  EXPECT_EQ(LongPathForm(fits), std::nullopt);
  EXPECT_EQ(LongPathForm(over), u"\\\\?\\" + over);

  const std::u16string share = u"\\\\server\\share\\" + std::u16string(300, u'n');
  EXPECT_EQ(LongPathForm(share), u"\\\\?\\UNC\\server\\share\\" + std::u16string(300, u'n'));

  // Already a path the calls take as it is, however long.
  for (const std::u16string& kept : {u"\\\\?\\" + over, u"\\\\.\\" + std::u16string(300, u'd'),
                                     u"\\??\\" + over, std::u16string(u"\\\\.\\NUL")}) {
    // The first two would be taken for shares by their leading separators if the prefix were not
    // looked for first; "\\.\NUL" is also short enough to stay as it is.
    EXPECT_EQ(LongPathForm(kept), std::nullopt) << Shown(kept);
  }
}

}  // namespace
}  // namespace orbwrite
