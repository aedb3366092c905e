#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/element_fields.h"
#include "elements/kept_lines.h"
#include "elements/omm_record.h"

namespace orbwrite {

// An OMM record as a starting set: the fifteen answers its values give, in prompt
// order, and the lines a careful writer makes of them, check digits included, so that
// a kept field is written as the text of its value. Each value is taken from its own
// text, never through a binary float, and rounded, halves away from zero, to the
// digits its columns hold:
// - OBJECT_NAME is the title line whole; NORAD_CAT_ID the catalogue number (Alpha-5
//   from 100000); OBJECT_ID the designation ("1958-002B" -> "58002B"); EPOCH the
//   epoch (EpochColumnsOf);
// - ELEMENT_SET_NO, the four angles, ECCENTRICITY, MEAN_MOTION (rev/day) and
//   REV_AT_EPOCH as their texts; MEAN_MOTION_DOT is NDOT2 as it stands (the halved
//   rate already); MEAN_MOTION_DDOT (NDDOT6) and BSTAR five significant digits and the
//   exponent that keeps them ("-.22483E-4" -> "-22483-4", "0.00018852" -> "18852-3");
// - CLASSIFICATION_TYPE (U, C or S) and EPHEMERIS_TYPE (a digit) in their columns.
// Missing, CLASSIFICATION_TYPE is U, EPHEMERIS_TYPE 0 and MEAN_MOTION_DDOT 0; every
// other key is needed.
struct OmmStart {
  std::array<std::string, kElementFieldCount> answers;
  SetLineTexts lines;
  // Why a starting answer cannot be written, by field: a value too large for its
  // columns ("Overflow", as for a typed answer), a catalogue number past the last
  // Alpha-5 one. Such an answer has to change; its columns in `lines` are blanks.
  std::array<std::string, kElementFieldCount> unusable;
  // A drag term too small for its columns' exponents (written as zero), an ephemeris
  // type 4 (SGP4-XP, which SGP4 trackers predict wrongly).
  std::vector<std::string> warnings;
  // The first check the record fails, naming it, the key and the value: a needed key
  // missing, a value that is not a number where one is needed or does not fit its
  // column, a MEAN_ELEMENT_THEORY other than SGP4 or SGP4-XP, a REF_FRAME other than
  // TEME, a TIME_SYSTEM other than UTC. Empty when the record passes.
  //   "gp.csv:3 (VANGUARD 1): BSTAR \"-.2x\" is not a number"
  std::string refusal;
};

OmmStart StartFromOmm(const OmmRecord& record);

// The key whose value gives the answer of `field` (kElementFields' order).
//   0 -> "OBJECT_NAME";   1 -> "NORAD_CAT_ID"
std::string_view OmmKeyOfField(std::size_t field);

}  // namespace orbwrite
