#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orbwrite {

// One satellite's elements as typed, after conversion to each field's type. The
// fields are declared in the order they appear in the lines (title, line 1, line 2),
// not in the order of the prompts. A run's record starts with every byte zero
// (`ElementSet elements{}`); the entry dialogue then writes every field, and writes a
// field again each time it is asked again on a terminal: after a failed conversion,
// for a doubtful answer's second chance, and for a value too wide for its columns.
struct ElementSet {
  std::array<char, 15> satelliteName;   // padded on the right with blanks
  std::int32_t noradNumber;
  std::array<char, 8> iauDesignation;   // padded on the right with blanks
  double epochTime;                     // YYDDD.TTTTTTTT
  double ndot2;                         // first derivative of mean motion / 2
  float nddot6;                         // second derivative of mean motion / 6
  float bstar;                          // drag term
  std::int16_t elementSetNumber;
  double inclination;                   // degrees
  double raAscendNode;                  // degrees
  double eccentricity;                  // plain fraction, e.g. 0.0006703
  double argOfPerigee;                  // degrees
  double meanAnomaly;                   // degrees
  double meanMotion;                    // revolutions per day
  // 32-bit, not 16: revolution numbers past 32767 are common and the format holds 99999.
  std::int32_t epochRev;
};

// All the characters of a fixed text field, trailing blanks included.
template <std::size_t width>
std::string_view FieldText(const std::array<char, width>& field) {
  return std::string_view(field.data(), field.size());
}

}  // namespace orbwrite
