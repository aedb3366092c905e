// The names refused whatever the folder holds, by the rule of the build's platform.

#include <gtest/gtest.h>

#include <string>

#include "files/file_system.h"

namespace orbwrite {
namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

TEST(FileNameRuleTest, EachPlatformRefusesWhatNoNameOfItsOwnMayHold) {
  const struct {
    std::string name;
    bool badOnLinux;
    bool badOnWindows;
  } cases[] = {
      {"set.tle", false, false},
      {"a*b", true, true},
      {"a?b", true, true},
      {std::string("a\0b", 3), true, true},
      {"a\tb", true, true},
      {"a\x7f" "b", true, true},
      {"a<b", false, true},
      {"a>b", false, true},
      {"a\"b", false, true},
      {"a|b", false, true},
      {"ab:c", false, true},
      {"a:b", false, false},         // drive a:, the name b
      {"C:set.tle", false, false},   // a drive's colon
      {"C:\\sub\\set.tle", false, false},
      {"\x80\xff", false, false},    // bytes of another code page are kept
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsBadFileName(c.name), kWindows ? c.badOnWindows : c.badOnLinux) << c.name;
  }
}

// A part longer than a file name may be; on Windows "\" divides the parts too.
TEST(FileNameRuleTest, APartLongerThanAFileNameIsFoundBetweenThePlatformsSeparators) {
  const std::string longest(kLongestFileName, 'n');
  const struct {
    std::string path;
    bool tooLongOnLinux;
    bool tooLongOnWindows;
  } cases[] = {
      {longest, false, false},
      {longest + "n", true, true},
      {"sub/" + longest, false, false},
      {longest + "n/set.tle", true, true},
      {"/" + longest + "/", false, false},
      {"a\\" + longest, true, false},
      {longest + "\\" + longest, true, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasPartLongerThanAFileName(c.path), kWindows ? c.tooLongOnWindows : c.tooLongOnLinux)
        << c.path.size() << " bytes";
  }
}

}  // namespace
}  // namespace orbwrite
