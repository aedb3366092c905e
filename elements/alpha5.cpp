#include "elements/alpha5.h"

#include <string_view>

namespace orbwrite {

namespace {

constexpr int kFirstValue = 10;
constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";   // values 10 to 33

}  // namespace

char Alpha5Letter(int letterValue) {
  const int index = letterValue - kFirstValue;
  if (index < 0 || index >= static_cast<int>(kLetters.size())) return '\0';
  return kLetters[static_cast<std::size_t>(index)];
}

int Alpha5Value(char letter) {
  // Bytes, not the locale: only 'a' to 'z' are small letters.
  const char capital =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  const std::size_t index = kLetters.find(capital);
  if (index == std::string_view::npos) return -1;
  return kFirstValue + static_cast<int>(index);
}

}  // namespace orbwrite
