#pragma once

// Test and benchmark support: the record of the documented worked example, whose
// lines are
//   1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237
//   2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "elements/element_set.h"

namespace orbwrite {

// A fixed text field holding `text`, cut or padded with blanks to its width.
template <std::size_t width>
std::array<char, width> FixedText(std::string_view text) {
  std::array<char, width> field;
  field.fill(' ');
  text.copy(field.data(), width);
  return field;
}

inline ElementSet WorkedExample() {
  ElementSet elements{};
  elements.satelliteName = FixedText<15>("TESTSAT 1");
  elements.noradNumber = 25544;
  elements.iauDesignation = FixedText<8>("98067A");
  elements.epochTime = 95123.45678901;
  elements.ndot2 = 0.00012345;
  elements.nddot6 = 0.0f;
  elements.bstar = std::bit_cast<float>(std::uint32_t{0x374F1D5F});   // 12345-4 as typed
  elements.elementSetNumber = 123;
  elements.inclination = 51.6416;
  elements.raAscendNode = 247.4619;
  elements.eccentricity = 0.0006703;
  elements.argOfPerigee = 130.536;
  elements.meanAnomaly = 325.0288;
  elements.meanMotion = 15.72125391;
  elements.epochRev = 563;
  return elements;
}

}  // namespace orbwrite
