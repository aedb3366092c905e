#include "dialogue/starting_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "testing/scripted_platform.h"
#include "dialogue/file_name.h"
#include "testing/emulated_terminal.h"

namespace orbwrite {
namespace {

// On a terminal the value is edited like a typed answer, so an answer erased is
// empty; redirected, only an empty line keeps the value.
TEST(StartingAnswerTest, EnterKeepsTheValueOnATerminalAndAnEmptyLineWhenRedirected) {
  const struct {
    bool terminal;
    std::vector<std::string> keys;   // key presses
    const char* answer;
  } cases[] = {
      {true, {"\r"}, "51.6416"},
      {true, {"7", "\r"}, "51.64167"},
      {true, {"\x1b", "\r"}, ""},   // Esc erases the answer
      {false, {"\r"}, "51.6416"},
      {false, {"51.7\r"}, "51.7"},
      {false, {" \r"}, " "},
  };
  for (const auto& c : cases) {
    EmulatedTerminal terminal(80);
    std::string bytes;
    for (const std::string& key : c.keys) {
      terminal.Type(key);
      bytes += key;
    }
    ScriptedPlatform redirected(bytes);
    Console console(c.terminal ? static_cast<Platform&>(terminal) : redirected);
    EXPECT_EQ(ReadAnswerStartingAt(console, "Enter Inclination (DDD.DDDD): ", "51.6416").text, c.answer)
        << c.terminal << " " << bytes.size();
  }
}

// A value longer than an answer holds is kept cut, the cut told, as the editor cuts
// it; redirected input that has ended keeps the value too when its end is an empty
// answer.
TEST(StartingAnswerTest, AKeptValueIsCutAt255AndTheEndOfInputCanKeepIt) {
  const std::string longValue(300, 'x');
  const struct {
    bool terminal;
    std::string value;
    const char* keys;
    InputEnd atInputEnd;
    std::string answer;
    bool cut;
  } cases[] = {
      {true, longValue, "\r", InputEnd::kFatal, std::string(255, 'x'), true},
      {false, longValue, "\r", InputEnd::kFatal, std::string(255, 'x'), true},
      {false, std::string(255, 'x'), "\r", InputEnd::kFatal, std::string(255, 'x'), false},
      {false, "51.6416", "", InputEnd::kEmptyAnswer, "51.6416", false},
      {false, longValue, "", InputEnd::kEmptyAnswer, std::string(255, 'x'), true},
  };
  for (const auto& c : cases) {
    EmulatedTerminal terminal(80);
    terminal.Type(c.keys);
    ScriptedPlatform redirected(c.keys);
    Console console(c.terminal ? static_cast<Platform&>(terminal) : redirected);
    const TypedAnswer answer = ReadAnswerStartingAt(console, "? ", c.value, c.atInputEnd);
    EXPECT_EQ(answer.text, c.answer) << c.terminal << " " << c.value.size();
    EXPECT_EQ(answer.cut, c.cut) << c.terminal << " " << c.value.size();
  }
}

// A starting name typed as FileNameAnswer types it comes back whole from Enter, also
// redirected.
TEST(StartingAnswerTest, AFileNameStartsAsAnAnswerThatGivesItBack) {
  for (const char* name : {"sats.tle", "a,b.tle", " lead", "dir/x y.tle"}) {
    EXPECT_EQ(TakeFileNameItem(FileNameAnswer(name)), name);
    for (const bool terminal : {true, false}) {
      EmulatedTerminal keyboard(80);
      keyboard.Type("\r");
      ScriptedPlatform redirected("\r");
      Console console(terminal ? static_cast<Platform&>(keyboard) : redirected);
      EXPECT_EQ(ReadFileName(console, "Enter FILENAME for 2-Line Elements:  ", FileNameAnswer(name)), name)
          << terminal;
    }
  }
}

}  // namespace
}  // namespace orbwrite
