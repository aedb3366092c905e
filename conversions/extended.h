#pragma once

#include <limits>

// Intermediate results of the number conversions are held in the 80-bit extended
// format (64-bit significand), rounded to nearest with ties to even, and rounded to a
// double or single only where a result is stored. On this platform that is long double.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "doubles and singles must be IEEE 754");
