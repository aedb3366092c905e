// Answers from redirected input, through the console alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "testing/scripted_platform.h"
#include "testing/fatal_error_testing.h"

namespace orbwrite {
namespace {

// Runs byte strings through a ScriptedPlatform into a Console and checks two things: the answers
// the reads hand back and the exact bytes written to the output. Each table row gets a fresh
// platform and console, so no input position or answer count carries over from one row to the
// next. Beside the reads, a transcript is built of prompt, answer and CR LF, which is how an
// answer is shown whichever line end the input used.
TEST(ConsoleRedirectedTest, LineEndsOfEveryKindEndOneAnswerEach) {
  struct Case {
    std::string input;
    std::vector<std::string> answers;
  };
  // CR LF in that order is one line end, and any other CR or LF is one by itself. So in
  // "a\n\rb\r\n" the LF ends "a", the CR ends an empty answer, and the closing pair ends "b".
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
    // Reads just as many answers as the row lists, because a read at the end of input is fatal by
    // default.
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      answers.push_back(ReadAnswer(console, "? "));
      transcript += "? " + answers.back() + "\r\n";
    }
    EXPECT_EQ(answers, c.answers) << ::testing::PrintToString(c.input);
    EXPECT_EQ(platform.output, transcript) << ::testing::PrintToString(c.input);
  }
}

TEST(ConsoleRedirectedTest, EndOfInputEndsAnAnswerBegunAndFailsTheNextOne) {
  struct Case {
    std::string input;
    std::vector<std::string> answers;  // then the input has ended
  };
  // "a\r\n" holds one answer but "a\n\r" two, the second empty. A tab at the start of an answer
  // becomes eight blanks.
  const Case cases[] = {
      {"a\rbc", {"a", "bc"}},
      {"a\r\n\t", {"a", "        "}},
      {"a\r\n", {"a"}},
      {"a\n\r", {"a", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform(c.input);
    Console console(platform);
    std::string transcript;
    for (const std::string& answer : c.answers) {
      EXPECT_EQ(ReadAnswer(console, "? "), answer) << ::testing::PrintToString(c.input);
      transcript += "? " + answer + "\r\n";
    }
    EXPECT_EQ(FatalMessageOf([&] { ReadAnswer(console, "? "); }), "Input past end of file")
        << ::testing::PrintToString(c.input);
    // The failing read has already written its prompt, and no line end follows it.
    EXPECT_EQ(platform.output, transcript + "? ") << ::testing::PrintToString(c.input);
  }
}

// Taken as an empty answer, the end gives one at every read after it, each shown as an
// empty line is; an answer begun still ends with its bytes.
TEST(ConsoleRedirectedTest, EndOfInputTakenAsAnEmptyAnswerGivesOneAtEveryRead) {
  struct Case {
    std::string input;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"", {"", ""}},
      {"a\r\n", {"a", "", ""}},
      {"a\rbc", {"a", "bc", ""}},
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform(c.input);
    Console console(platform);
    std::string transcript;
    for (const std::string& answer : c.answers) {
      // The initial answer "kept" must not turn up in any result, not even where the input has
      // ended.
      const TypedAnswer typed = ReadTypedAnswer(console, "? ", {"kept"}, InputEnd::kEmptyAnswer);
      EXPECT_EQ(typed.text, answer) << ::testing::PrintToString(c.input);
      EXPECT_FALSE(typed.cut);
      transcript += "? " + answer + "\r\n";
    }
    EXPECT_EQ(platform.output, transcript) << ::testing::PrintToString(c.input);
    // Empty answers given by the end count too: "a\r\n" read three times makes 3.
    EXPECT_EQ(console.answersTaken, static_cast<int>(c.answers.size()));
  }
}

// Bytes past the 255 characters an answer holds are refused, each with the bell, and
// the answer tells that it was cut.
TEST(ConsoleRedirectedTest, AnAnswerPast255CharactersIsCutWithABellForEachByte) {
  struct Case {
    std::string input;
    std::string answer;
    int bells;
  };
  // Of 300 bytes 255 are kept, so 45 bells. After 254 characters the next tab stop is 256, so one
  // blank fits and the other is refused.
  const Case cases[] = {
      {std::string(255, 'x') + "\r", std::string(255, 'x'), 0},
      {std::string(300, 'x') + "\r", std::string(255, 'x'), 45},
      {std::string(254, 'x') + "\t\r", std::string(254, 'x') + " ", 1},   // Tab wants two blanks
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform(c.input);
    Console console(platform);
    const TypedAnswer typed = ReadTypedAnswer(console, "? ");
    EXPECT_EQ(typed.text, c.answer);
    EXPECT_EQ(typed.cut, c.bells > 0) << c.bells;
    // The bells stand behind the whole answer, since bytes are refused only once it is full; the
    // CR still ends it.
    EXPECT_EQ(platform.output, "? " + c.answer + std::string(static_cast<std::size_t>(c.bells), '\a') + "\r\n");
  }
}

}  // namespace
}  // namespace orbwrite
