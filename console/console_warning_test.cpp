// Warnings on the standard error, through the console alone.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

TEST(ConsoleWarningTest, WarningIsOneLineOnStandardErrorWithControlBytesShownOnATerminal) {
  const std::string text = "a\x1b]2;x\a\x9b" "2J\t\xe9\x7f" "b";
  struct Case {
    bool errorIsTerminal;
    std::string written;
  };
  const Case cases[] = {
      {false, "orbwrite: " + text + "\n"},
      {true, "orbwrite: a?]2;x??2J?\xe9?b\n"},
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform("");
    platform.errorIsTerminal = c.errorIsTerminal;
    Console console(platform);
    ShowText(console, "shown");
    ShowWarning(console, text);
    EXPECT_EQ(platform.errorOutput, c.written) << c.errorIsTerminal;
    EXPECT_EQ(platform.output, "shown") << c.errorIsTerminal;
  }
}

// A list under a refusal is drawn line by line on a terminal, each line's control
// bytes shown, and written as it is otherwise.
TEST(ConsoleWarningTest, ALineOfSeveralLinesIsDrawnLineByLine) {
  const std::string text = "f holds 2 sets:\n  00005 A\x1b[2J\n  00006 B";
  for (const bool errorIsTerminal : {false, true}) {
    ScriptedPlatform platform("");
    platform.errorIsTerminal = errorIsTerminal;
    Console console(platform);
    ShowError(console, text);
    EXPECT_EQ(platform.errorOutput, errorIsTerminal ? "orbwrite: f holds 2 sets:\n  00005 A?[2J\n  00006 B\n"
                                                    : "orbwrite: " + text + "\n");
  }
}

// A run that stops at warnings stops at a warning once it is shown, never at a note
// or an error line.
TEST(ConsoleWarningTest, OnlyAWarningStopsARunThatStopsAtWarnings) {
  ScriptedPlatform platform("");
  Console console(platform);
  console.stopsAtWarning = true;
  ShowNote(console, "a note");
  ShowError(console, "an error");
  EXPECT_THROW(ShowWarning(console, "a warning"), WarningStop);
  EXPECT_EQ(platform.errorOutput, "orbwrite: a note\norbwrite: an error\norbwrite: a warning\n");

  console.stopsAtWarning = false;
  EXPECT_NO_THROW(ShowWarning(console, "another"));
}

}  // namespace
}  // namespace orbwrite
