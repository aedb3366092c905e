#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// Catalogue numbers in columns 3-7 of both lines: five digits up to 99999, then the
// Alpha-5 form, a letter for the ten-thousands and four digits, from 100000 to 339999.
inline constexpr std::int32_t kFirstAlpha5Number = 100'000;
inline constexpr std::int32_t kLastAlpha5Number = 339'999;

// The letters of the Alpha-5 catalogue number: a letter in front of four digits stands
// for the number's ten-thousands from 10 to 33. They run A-Z without I and O, which
// read as 1 and 0: A = 10 ... H = 17, J = 18 ... N = 22, P = 23 ... Z = 33.
//   Alpha5Letter(10) -> 'A';   Alpha5Letter(18) -> 'J';   Alpha5Letter(33) -> 'Z'
//   Alpha5Value('E') -> 14;    Alpha5Value('e') -> 14;    Alpha5Value('I') -> -1

// The capital letter for a value from 10 to 33; '\0' for any other value.
char Alpha5Letter(int letterValue);

// The value (10 to 33) of a capital or small letter; -1 for I, O and any other byte.
int Alpha5Value(char letter);

// The five columns of a catalogue number: zero-padded digits below kFirstAlpha5Number,
// the Alpha-5 form up to kLastAlpha5Number; nothing for a number below 0 or above it.
//   5 -> "00005";   99999 -> "99999";   148493 -> "E8493";   340000 -> none
std::optional<std::string> WriteCatalogueNumber(std::int32_t number);

// The number of five columns in the Alpha-5 form: a capital or small letter and four
// digits; nothing for any other text, five digits included.
//   "E8493" and "e8493" -> 148493;   "25544", "I0001", "E 493", " E849" -> none
std::optional<std::int32_t> ReadAlpha5Number(std::string_view columns);

// The catalogue number that five columns hold: digits (blanks may stand for leading
// zeros) or the Alpha-5 form; nothing for anything else.
//   "25544" and "  123" -> 25544 and 123;   "e8493" -> 148493;   "I0001", "2554x" -> none
std::optional<std::int32_t> ReadCatalogueNumber(std::string_view columns);

}  // namespace orbwrite
