// ParseNumber and the narrowing conversions on arbitrary bytes: no crash, no
// undefined behaviour, a finite double or one of the fatal messages; the part of the
// text that ParseNumberPrefix says it read gives the same value on its own; and a
// double's DecimalText reads back within the precision of its 15 digits.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "conversions/decimal_text.h"
#include "base/fatal_error.h"
#include "conversions/narrowing.h"
#include "conversions/parse_number.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsParseMessage(std::string_view message) { return message == "Overflow" || message == "Type mismatch"; }

template <typename Step>
void ExpectFiniteOrFatal(Step step) {
  try {
    step();
  } catch (const orbwrite::FatalError& error) {
    Require(IsParseMessage(error.message));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size > 255 ? 255 : size);

  ExpectFiniteOrFatal([&] {
    const double value = orbwrite::ParseNumber(text);
    Require(std::isfinite(value));
    ExpectFiniteOrFatal([&] { orbwrite::RoundToInt32(value); });
    ExpectFiniteOrFatal([&] { orbwrite::RoundToInt16(value); });
    ExpectFiniteOrFatal([&] { Require(std::isfinite(orbwrite::RoundToSingle(value))); });

    const orbwrite::ParsedNumber prefix = orbwrite::ParseNumberPrefix(text);
    Require(prefix.length <= text.size());
    Require(std::memcmp(&prefix.value, &value, sizeof value) == 0);
    const double alone = orbwrite::ParseNumber(text.substr(0, prefix.length));
    Require(std::memcmp(&alone, &value, sizeof value) == 0);
  });

  // The same bytes as a double: its text reads back within 15 significant digits.
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    // Far from the ends of the range, where 15 digits can round past the largest double
    // or lose the digits of a subnormal.
    if (std::isfinite(value) && (value == 0 || (std::fabs(value) >= 1e-300 && std::fabs(value) <= 1e308))) {
      const double back = orbwrite::ParseNumber(orbwrite::DecimalText(value));
      Require(std::fabs(back - value) <= std::fabs(value) * 1e-14);
    }
  }
  return 0;
}
