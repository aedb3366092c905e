#pragma once

#include <string>
#include <string_view>

#include "console/display_rule.h"
#include "console/platform.h"

namespace orbwrite {

// Text from input as it is shown on a terminal that reads bytes by `rule`
// (display_rule.h): every control character (0-31, 127, and the 8-bit controls, among
// them 155, CSI, wherever the terminal takes them for controls) becomes "?", so that
// no answer can make the terminal obey it (set the window title, the clipboard, clear
// the screen). Each character stays one column.
//   8-bit: "A\x1b]2;x\a" -> "A?]2;x?"      "\x9b" "2J" -> "?2J"      "\xe9t\xe9" -> "\xe9t\xe9"
std::string SafeForTerminal(std::string_view text, const DisplayRule& rule);

// SafeForTerminal for lines of text, their line ends (LF) kept: for the standard
// error on a terminal.
//   "unknown argument '\x1b]0;x\a'\n" -> "unknown argument '?]0;x?'\n"
std::string SafeLinesForTerminal(std::string_view text, const DisplayRule& rule);

// Writes text to a terminal screen through SafeForTerminal, by the platform's rule.
// Every text shown on a terminal goes through SafeForTerminal, here or in the answer's
// rows (answer_screen.h); the console's own sequences (line ends, the bell, cursor
// movement, clearing) are written as they are.
void ShowOnTerminal(Platform& platform, std::string_view text);

// The rule of the terminal this process's standard output and error are shown on, for
// the lines written without a Platform (the command line's refusals, --check and
// --list): the locale's on POSIX, the console output code page's on Windows.
DisplayRule DisplayOfThisTerminal();

}  // namespace orbwrite
