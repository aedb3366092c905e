#include "console/terminal_text.h"

#include <algorithm>

namespace orbwrite {

namespace {

bool IsControl(char character) {
  const auto byte = static_cast<unsigned char>(character);
  return byte < 32 || (byte >= 127 && byte < 160);
}

}  // namespace

std::string SafeForTerminal(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), IsControl, '?');
  return shown;
}

std::string SafeLinesForTerminal(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), [](char c) { return c != '\n' && IsControl(c); }, '?');
  return shown;
}

void ShowOnTerminal(Platform& platform, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), IsControl)) {
    platform.Write(text);
  } else {
    platform.Write(SafeForTerminal(text));
  }
}

}  // namespace orbwrite
