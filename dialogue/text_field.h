#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace orbwrite {

// The byte in upper case: a-z to A-Z, and the accented small letters of code page
// 850 to their capitals by a fixed list of 32 pairs; every other byte unchanged.
//   'a' -> 'A';   130 (e acute) -> 144;   152 (y diaeresis) -> 'Y';   '1' -> '1'
char UpperCase(char byte);

// An answer stored in a fixed text field: cut to the field's width, then its first
// character upper-cased, then padded on the right with blanks.
//   "testsat 1" in 15 -> "Testsat 1      ";   "" in 8 -> "        "
//   " iss" keeps its leading blank and its small letters
template <std::size_t width>
void StoreTextField(std::array<char, width>& field, std::string_view answer) {
  const std::string_view kept = answer.substr(0, width);
  field.fill(' ');
  std::copy(kept.begin(), kept.end(), field.begin());
  if (!kept.empty()) field[0] = UpperCase(field[0]);
}

}  // namespace orbwrite
