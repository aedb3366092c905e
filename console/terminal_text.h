#pragma once

#include <string>
#include <string_view>

#include "console/platform.h"

namespace orbwrite {

// Text from input as it is shown on a terminal: every control byte (0-31, 127 and the
// 8-bit controls 128-159, among them 155, CSI) becomes "?", so that no answer can
// make the terminal obey it (set the window title, the clipboard, clear the screen).
// One byte for one byte, so the column count stays; 160-255 stay as they are.
//   "A\x1b]2;x\a" -> "A?]2;x?"        "\x9b" "2J" -> "?2J"        "\xe9t\xe9" -> "\xe9t\xe9"
std::string SafeForTerminal(std::string_view text);

// SafeForTerminal for lines of text, their line ends (LF) kept: for the standard
// error on a terminal.
//   "unknown argument '\x1b]0;x\a'\n" -> "unknown argument '?]0;x?'\n"
std::string SafeLinesForTerminal(std::string_view text);

// Writes text to a terminal screen through SafeForTerminal. Every text shown on a
// terminal goes through SafeForTerminal, here or in the answer's rows (answer_screen.h);
// the console's own sequences (line ends, the bell, cursor movement, clearing) are
// written as they are.
void ShowOnTerminal(Platform& platform, std::string_view text);

}  // namespace orbwrite
