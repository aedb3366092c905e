#include "elements/exp_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "conversions/fatal_error.h"

namespace orbwrite {
namespace {

struct Case {
  double argument;
  const char* field;
};

void ExpectFields(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    double scratch = c->argument;
    EXPECT_EQ(ExpField(scratch), c->field) << c->argument;
  }
}

TEST(ExpFieldTest, DoublesInEachRange) {
  const Case cases[] = {
      {0.0, "00000-0"},        {-0.0, "00000-0"},       {9.9E-10, "00000-0"},
      {1E-9, "01000-7"},       {5E-9, "05000-7"},       {1.2345E-8, "12345-7"},
      {9.9999E-8, "99999-7"},  {1E-7, "01000-5"},       {2.5E-6, "25000-5"},
      {9.99994E-6, "99999-5"}, {1E-5, "01000-3"},       {3E-5, "03000-3"},
      {1.23456E-4, "12346-3"}, {1.2345E-5, "01235-3"},  {9.99994E-4, "99999-3"},
      {1E-3, "n/a    "},       {0.0123, "n/a    "},     {1E300, "n/a    "},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

TEST(ExpFieldTest, SinglesWidenedOffTheirDecimalValues) {
  const Case cases[] = {
      {static_cast<double>(1E-9f), "00000-0"},   // 9.99999971718069E-10, below the bound
      {static_cast<double>(1E-7f), "01000-5"},   // 1.0000000116861E-07
      {static_cast<double>(1.2345E-5f), "01234-3"},  // scales to 1234.49999591685
      {static_cast<double>(1.2345E-8f), "12345-7"},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

TEST(ExpFieldTest, MantissaRoundingUpTo100000TakesTheNextRange) {
  const Case cases[] = {
      {static_cast<double>(1E-5f), "01000-3"},   // 9.99999974737875E-06
      {9.99995E-8, "01000-5"},  {std::nextafter(1E-7, 0.0), "01000-5"},
      {9.99995E-6, "01000-3"},  {std::nextafter(1E-5, 0.0), "01000-3"},
      {9.99995E-4, "n/a    "},  {std::nextafter(1E-3, 0.0), "n/a    "},
      {static_cast<double>(1E-3f), "n/a    "},   // the single lies above 1E-3
      {static_cast<double>(9.99999E-4f), "n/a    "},
  };
  ExpectFields(std::begin(cases), std::end(cases));
  // Every field of a scaling range has seven characters.
  for (const Case& c : cases) {
    double scratch = c.argument;
    EXPECT_EQ(ExpField(scratch).size(), 7u) << c.argument;
  }
}

TEST(ExpFieldTest, StoresTheExtendedProductRoundedToADouble) {
  struct Scaled {
    double argument;
    double stored;   // the exact product rounded once to 64 bits, then to a double
  };
  // In each case a plain double multiply rounds to the neighbouring double.
  const Scaled cases[] = {
      {0x1.ac61016b4e8cep-24, 0x1.859bbdd3b807p+16},
      {0x1.3c9228f57de5cp-19, 0x1.70897dcabc11p+14},
      {0x1.b217b8f0c9d19p-11, 0x1.436c9af17dbbep+16},
      {static_cast<double>(1.2345E-5f), 1234.4999959168489},
  };
  for (const Scaled& c : cases) {
    double scratch = c.argument;
    ExpField(scratch);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scratch), std::bit_cast<std::uint64_t>(c.stored))
        << c.argument;
  }
}

TEST(ExpFieldTest, LeavesTheArgumentAloneOutsideTheScalingRanges) {
  for (const double argument : {0.0, 5E-10, 1E-3, 0.5}) {
    double scratch = argument;
    ExpField(scratch);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scratch), std::bit_cast<std::uint64_t>(argument));
  }
}

TEST(ExpFieldTest, ProductBeyondTheDoubleRangeIsAnOverflow) {
  // Only a negative argument can get there: it falls into the first range.
  double scratch = -1E300;
  try {
    ExpField(scratch);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.message, "Overflow");
  }
}

}  // namespace
}  // namespace orbwrite
