#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {

// Why an answer's stored value is likely not what was meant, and, where the meaning is
// plain, an answer that gives it.
struct Doubt {
  std::string line;                    // as DoubtAboutAnswer describes it
  std::optional<std::string> meaning;  // what was meant, as an answer to the same prompt
};

// The doubt about an answer whose stored value is likely not what was meant, or
// nothing when the answer is not doubtful. `elements` holds the value the answer was
// stored as; `answerCut` says that the answer is the first 255 characters of a longer
// one (TypedAnswer). The line is the field's name, what was read and why, each reason
// after the first behind "; ", and ends with ")." :
//   text left over:  `Inclination: read as 51 (",6416" not used).`
//   text cut:        `Satellite Name: read as "International S" ("pace Station" cut off).`
//   a name whose title line a file of sets would read as line 1 or 2 of a set
//   (IsSetLine): `Satellite Name: read as "1 X" (would be read as line 1 of a set).`
//   outside the field's range (DoubtRule), with a hint where the meaning is plain:
//     `Eccentricity: read as 6703 (expected 0 to below 1; "0006703" means .0006703).`
//     `Epoch Time: read as 2008264.5 (expected 0 to below 100000; type the year in two
//      digits: 08264.5).`
//     `BSTAR: read as -.000001 (".1606e" not used; as NNNNN-N: -11606-4).`
//   an answer cut, last: `Epoch Time: read as 24001.5 (answer cut at 255 characters).`
// Answers that ParseNumber reads whole (type marks, radix forms, "1 e 5", blanks
// after the number) leave nothing over; for the drag terms the exponent notation's own
// pieces decide what is read (UnreadExpFieldText).
//
// The meaning is the one a hint names (".0006703", "08264.5", "-11606-4"), or, for a
// decimal value typed with a comma for its point (digits, one comma, digits), the
// answer with the point ("51,6416" -> "51.6416"); nothing where the answer has no one
// plain meaning, and nothing for an answer cut.
std::optional<Doubt> DoubtAboutAnswer(const ElementField& field, std::string_view answer,
                                      const ElementSet& elements, bool answerCut = false);

// The line of a second chance that offers the doubt's meaning (which it must have): the
// doubt's line without its closing point, then what Enter and Up give.
//   `Inclination: read as 51 (",6416" not used); Enter takes 51.6416, Up brings back "51,6416".`
std::string OfferLine(const Doubt& doubt, std::string_view typed);

// The refusal of a stored name whose title line would be read as line 1 or 2 of a
// set, which --add does not write into a file of sets (the file could not be read
// back); nothing for any other name, or any other field.
//   `Satellite Name: "1 X" would be read as line 1 of a set; --add does not write it`
std::optional<std::string> NameReadAsSetLine(const ElementField& field, const ElementSet& elements);

}  // namespace orbwrite
