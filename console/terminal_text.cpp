/*
 * Thin wrappers over ShownText: the flag true keeps the line ends, and the write to a screen takes
 * its rule from the platform.
 */
#include "console/terminal_text.h"

namespace orbwrite {

std::string SafeForTerminal(std::string_view text, const DisplayRule& rule) { return ShownText(rule, text); }

std::string SafeLinesForTerminal(std::string_view text, const DisplayRule& rule) {
  return ShownText(rule, text, true);
}

void ShowOnTerminal(Platform& platform, std::string_view text) {
  platform.Write(SafeForTerminal(text, platform.Display()));
}

}  // namespace orbwrite
