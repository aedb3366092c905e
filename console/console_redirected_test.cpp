// Answers from redirected input, through the console alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_platform.h"

namespace orbwrite {
namespace {

TEST(ConsoleRedirectedTest, LineEndsOfEveryKindEndOneAnswerEach) {
  struct Case {
    std::string input;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"a\rb\rc\r", {"a", "b", "c"}},
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\nb\nc\n", {"a", "b", "c"}},
      {"a\r\rb\r", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\n\rb\r\n", {"a", "", "b"}},
      {"\r\n\r\nb\n", {"", "", "b"}},
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform(c.input);
    Console console(platform);
    std::vector<std::string> answers;
    std::string transcript;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      answers.push_back(ReadAnswer(console, "? "));
      transcript += "? " + answers.back() + "\r\n";
    }
    EXPECT_EQ(answers, c.answers) << ::testing::PrintToString(c.input);
    EXPECT_EQ(platform.output, transcript) << ::testing::PrintToString(c.input);
  }
}

}  // namespace
}  // namespace orbwrite
