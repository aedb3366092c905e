#pragma once

#include <string>
#include <string_view>

namespace orbwrite {

// Blanks and digits in texts of bytes: no locale, no character set. A blank is the
// character 32 only; tabs and other characters stay.
//   TrimLeft("  a b  ") -> "a b  ";   TrimRight("  a b  ") -> "  a b";
//   Trim("  a b  ") -> "a b";   Trim("   ") -> ""
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);

// '0' to '9' only. Takes a char or a byte value (0 … 255, or -1 for none).
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// At least one character, and every one a digit: "007" -> true; "" and "0 7" -> false.
constexpr bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace orbwrite
