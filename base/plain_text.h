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

// Trim without a copy: a view into `text`, for the texts judged by the thousand (the
// fields and names of a file of many sets).
constexpr std::string_view TrimmedView(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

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
