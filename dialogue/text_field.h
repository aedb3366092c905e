#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace orbwrite {

// The byte in upper case: a-z to A-Z, and the accented small letters of code page
// 850 to their capitals by a fixed list of 32 pairs; every other byte unchanged.
//   'a' -> 'A';   130 (e acute) -> 144;   152 (y diaeresis) -> 'Y';   '1' -> '1'
char UpperCase(char byte);

// The part of an answer that a text field of `width` bytes keeps, its first
// character upper-cased. An answer in valid UTF-8 that holds a character of more than
// one byte is cut after the last whole character that fits, and its first byte is
// upper-cased only when it is an ASCII letter; any other answer is cut at `width`
// bytes and its first byte goes through UpperCase.
//   "testsat 1" in 8 -> "Testsat ";   "\x82t" -> "\x90t"
//   "\xe4\xb8\xad\xe6\x98\x9f 1" (two CJK characters) in 5 -> "\xe4\xb8\xad" unchanged
std::string TextKeptInField(std::string_view answer, std::size_t width);

// An answer stored in a fixed text field: TextKeptInField, then padded on the right
// with blanks.
//   "testsat 1" in 15 -> "Testsat 1      ";   "" in 8 -> "        "
//   " iss" keeps its leading blank and its small letters
template <std::size_t width>
void StoreTextField(std::array<char, width>& field, std::string_view answer) {
  const std::string kept = TextKeptInField(answer, width);
  field.fill(' ');
  std::copy(kept.begin(), kept.end(), field.begin());
}

}  // namespace orbwrite
