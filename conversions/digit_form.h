#pragma once

#include <string>

namespace orbwrite {

// A number as a sign, a decimal digit string D and a point position k: the magnitude
// is 0.D × 10^k. Outside zero, D has 1 to 16 digits, starts with a non-zero digit and
// has no trailing zeros; zero is D = "0", k = 0.
//   12.5    -> D "125", k 2
//   0.00705 -> D "705", k -2
struct DigitForm {
  bool negative = false;   // the sign: "-" when set, a blank otherwise
  std::string digits = "0";
  int pointPosition = 0;

  bool IsZero() const { return digits == "0"; }
};

// The double rounded to 16 significant digits, to nearest (correctly rounded), with
// trailing zeros dropped. Zero of either sign gives the zero form with a blank sign.
//   0.1 -> D "1", k 0;   1/3 -> D "3333333333333333", k 0;   -2500 -> "-", D "25", k 4
DigitForm DecimalDigits(double value);

// The digit form cut to at most `digitCount` digits, halves up: a first dropped digit
// of 5 to 9 adds one to the kept digits, carrying leftwards; a carry out of the first
// digit gives D "1" with k + 1. Trailing zeros are dropped. A result that is zero has
// D "0" and k 0 and keeps the sign. digitCount must not be negative.
//   ("9995", k 3) to 3 digits -> ("1", k 4);   ("125", k 1) to 2 -> ("13", k 1)
//   ("45", k 0) to 0 -> zero;                  ("55", k 0) to 0 -> ("1", k 1)
DigitForm RoundDigits(const DigitForm& form, int digitCount);

}  // namespace orbwrite
