/*
 * Reads and writes the x87 control word with inline assembly, and widens its precision field only
 * when that is not already full; on other targets the same functions are stubs that change
 * nothing.
 */
#include "conversions/x87_precision.h"

namespace orbwrite {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

std::uint16_t X87ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

bool EnsureExtendedPrecision() {
  const std::uint16_t word = X87ControlWord();
  if ((word & kX87PrecisionControl) == kX87PrecisionControl) return false;
  // The OR leaves the rounding and exception bits alone: 0x027F becomes 0x037F.
  SetX87ControlWord(word | kX87PrecisionControl);
  return true;
}

#else

std::uint16_t X87ControlWord() { return 0; }
void SetX87ControlWord(std::uint16_t) {}
bool EnsureExtendedPrecision() { return false; }

#endif

}  // namespace orbwrite
