#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbwrite {

// A drag term typed in the exponent notation NNNNN-N (0.NNNNN × 10^-N), taken apart
// by position only: the mantissa is ParseNumber of "." and the first five characters,
// the exponent RoundToInt16 of ParseNumber of the last two characters (the pieces
// overlap in answers shorter than seven). PowerOfTen of the exponent times the
// mantissa is formed in the extended format and rounded once to a double; the caller
// narrows it with RoundToSingle.
//   "12345-4" -> 0.12345 × 10^-4   ("1" -> 0.1 × 10^1 = 1)
//   "12345-4 " -> exponent text "4 ", so 0.12345 × 10^4
//   "" -> 0, without any parsing;   "12345" -> 0.12345 × 10^45 (too large for a single)
// The prompts read their answers with ParseSignedExpField, which hands this the rest.
double ParseExpField(std::string_view answer);

// A drag-term answer with an optional sign, as the prompts read it: without its blanks
// at either end, a leading "-" or "+" is the sign and is removed with the blanks right
// after it; the rest goes to ParseExpField, and a minus sign negates its value. A zero
// stays +0, so "-" alone stores what an empty answer stores.
//   "-11606-4" -> -0.11606 × 10^-4;   " 11606-4" -> 0.11606 × 10^-4 (no digit lost)
//   "12345-4 " -> 0.12345 × 10^-4;    "- 12345-4" and "+12345-4" keep all five digits
//   "-" and blanks only -> 0;   an answer without sign or outer blanks as ParseExpField
double ParseSignedExpField(std::string_view answer);

// The characters of a drag-term answer that ParseSignedExpField does not read, in runs
// in the order of the answer: what the mantissa's and the exponent's ParseNumber leave
// of their pieces, and what lies between the two pieces. The blanks at either end and
// the sign count as read.
//   "12345-4", "-11606-4", "1" -> none;   "12345-10" -> "-";   "1.1606e-5" -> ".1606e"
//   "12a45-4" -> "a45"
std::vector<std::string> UnreadExpFieldText(std::string_view answer);

}  // namespace orbwrite
