/*
 * Finds the outermost characters other than blanks and copies what lies between, so a text of
 * blanks alone comes back empty.
 */
#include "base/plain_text.h"

namespace orbwrite {

std::string TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  // For "  a b  " first is 2 and the last is 4: 4 - 2 + 1 = 3 characters from 2. The second search
  // can't fail once the first has found one.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace orbwrite
