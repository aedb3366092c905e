#include "elements/exp_field.h"

#include <cmath>

#include "conversions/decimal_text.h"
#include "conversions/extended.h"
#include "base/fatal_error.h"

namespace orbwrite {

namespace {

constexpr double kZeroBelow = 1E-9;
constexpr double kNoFieldFrom = 1E9;

struct ScalingRange {
  double upperBound;   // exclusive; also the lower bound of the next range
  double scale;
  const char* exponentText;
};

constexpr ScalingRange kRanges[] = {
    {1E-7, 1E12, "-7"}, {1E-5, 1E10, "-5"}, {1E-3, 1E8, "-3"},
    {1E-1, 1E6, "-1"},  {1E1, 1E4, "+1"},   {1E3, 1E2, "+3"},
    {1E5, 1, "+5"},     {1E7, 1E-2, "+7"},  {kNoFieldFrom, 1E-4, "+9"},
};

}  // namespace

std::string ExpField(double& value) {
  if (std::fabs(value) < kZeroBelow) return "00000-0";
  if (value < 0) {
    value = -value;
    std::string field(1, '-');
    field += ExpField(value);
    value = -value;
    return field;
  }
  // Also where the last range's carry lands.
  if (value >= kNoFieldFrom) RaiseFatalError("Overflow");

  const ScalingRange* range = kRanges;
  while (value >= range->upperBound) ++range;

  // The product is held in extended precision and rounded to a double when stored.
  const Extended product = Extended(value) * Extended(range->scale);
  value = static_cast<double>(product);

  // Halves up for a positive product: add 0.5 and cut off the fraction, in extended.
  const Extended mantissa = Trunc(Extended(value) + Extended(0.5));
  if (mantissa == Extended(100000.0)) {
    // Just below the range's upper bound: written as that bound, the next range's start.
    value = range->upperBound;
    return ExpField(value);
  }

  std::string field = BareDecimalText(static_cast<double>(mantissa));
  if (field.size() < 5) field.insert(0, 5 - field.size(), '0');
  field += range->exponentText;
  return field;
}

}  // namespace orbwrite
