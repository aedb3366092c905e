#pragma once

namespace orbwrite {

// The letters of the Alpha-5 catalogue number: a letter in front of four digits stands
// for the number's ten-thousands from 10 to 33. They run A-Z without I and O, which
// read as 1 and 0: A = 10 ... H = 17, J = 18 ... N = 22, P = 23 ... Z = 33.
//   Alpha5Letter(10) -> 'A';   Alpha5Letter(18) -> 'J';   Alpha5Letter(33) -> 'Z'
//   Alpha5Value('E') -> 14;    Alpha5Value('e') -> 14;    Alpha5Value('I') -> -1

// The capital letter for a value from 10 to 33; '\0' for any other value.
char Alpha5Letter(int letterValue);

// The value (10 to 33) of a capital or small letter; -1 for I, O and any other byte.
int Alpha5Value(char letter);

}  // namespace orbwrite
