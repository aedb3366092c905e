#include "dialogue/file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/emulated_terminal.h"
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

// On a terminal a name longer than an answer holds, pasted or given as the starting
// answer, is refused, never cut to a shorter name: the line on the standard error,
// "Bad file name" and the prompt again, from an empty answer.
TEST(FileNameTest, ANameCutAt255IsRefusedAndAskedAgain) {
  const std::string longName(300, 'n');
  const struct {
    std::string initial;
    std::string pasted;
    int bells;
  } cases[] = {{"", longName, 45}, {longName, "", 0}};
  for (const auto& c : cases) {
    EmulatedTerminal terminal(80, 30);
    if (!c.pasted.empty()) terminal.Type(c.pasted);
    terminal.Type("\r");
    terminal.Type("out.tle\r");
    Console console(terminal);
    EXPECT_EQ(ReadFileName(console, "Name: ", c.initial), "out.tle");
    EXPECT_EQ(terminal.bells, c.bells);
    EXPECT_EQ(terminal.errorWritten, "orbwrite: file name longer than 255 characters: refused, not cut\n");
    const std::vector<std::string> rows = terminal.Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "Bad file name");
    EXPECT_EQ(rows.back(), "Name: out.tle");
  }
}

}  // namespace
}  // namespace orbwrite
