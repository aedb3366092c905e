#pragma once

#include <cstdint>

namespace orbwrite {

// The x87 rounds every long double result to the significand width its control word
// asks for (bits 8 and 9: 11 for 64 bits). Only with 64 bits is long double the
// extended format the conversions need. Windows start-up code sets that width for
// the main thread, a thread created some other way may not have it, so the program
// checks it on Windows. Only on x86-64 with GCC or Clang; elsewhere nothing is done.

// Sets a 64-bit significand in the control word if it asks for less; true when it did.
bool EnsureExtendedPrecision();

// The control word as it is, and set (for tests); 0 and nothing done elsewhere.
std::uint16_t X87ControlWord();
void SetX87ControlWord(std::uint16_t word);

inline constexpr std::uint16_t kX87PrecisionControl = 0x0300;

}  // namespace orbwrite
