#include "dialogue/file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

TEST(FileNameTest, TakesTheOneItemOfAnAnswer) {
  const struct {
    const char* answer;
    std::optional<std::string> item;   // nothing: typed again
  } cases[] = {
      {"  out.tle  ", "out.tle"},
      {"\"a,b\"", "a,b"},
      {"\"  x ", "  x "},          // no closing mark: to the end, blanks kept
      {"\"x\"  ", "x"},
      {"a b", "a b"},
      {"a,b", std::nullopt},
      {"out.tle,", std::nullopt},
      {"\"x\" y", std::nullopt},
      {"\"x\",y", std::nullopt},
      {"\"\"", ""},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TakeFileNameItem(c.answer), c.item) << '`' << c.answer << '`';
}

// The answer made for a name gives that name back.
TEST(FileNameTest, FileNameAnswerGivesTheNameBack) {
  const struct {
    const char* name;
    const char* answer;
  } cases[] = {
      {"out.tle", "out.tle"},
      {"a b", "a b"},
      {"a\"b", "a\"b"},
      {"a,b", "\"a,b\""},
      {" x", "\" x\""},
      {"x ", "\"x \""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameAnswer(c.name), c.answer);
    EXPECT_EQ(TakeFileNameItem(FileNameAnswer(c.name)), c.name) << '`' << c.name << '`';
  }
}

TEST(FileNameTest, AnAnswerOfTwoItemsIsTypedAgain) {
  ScriptedPlatform platform("a,b\r\"x\" y\rout.tle\r");
  Console console(platform);
  EXPECT_EQ(ReadFileName(console, "Name: "), "out.tle");
  EXPECT_EQ(platform.output,
            "Name: a,b\r\n\r\nRedo from start\r\n"
            "Name: \"x\" y\r\n\r\nRedo from start\r\n"
            "Name: out.tle\r\n");
}

}  // namespace
}  // namespace orbwrite
