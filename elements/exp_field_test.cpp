/*
 * Checks ExpField against written-out fields for each scaling range, around the range bounds, for
 * negative values and for magnitudes that end the run, then checks what it leaves in its argument.
 * ExpField writes to the double it is given, so the tests pass a scratch copy and keep the
 * original for the failure message. The table tests go through ExpectFields, while a sweep checks
 * the field's shape at values that no table lists.
 */
#include "elements/exp_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/fatal_error.h"
#include "testing/fatal_error_testing.h"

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

std::string FatalMessageOfField(double argument) {
  return FatalMessageOf([argument] {
    double scratch = argument;
    ExpField(scratch);
  });
}

// A bound belongs to the range above it: 1E-7 is scaled by 1E10 to 1000 and gives "01000-5", where
// 1E12 would make it 100000, one digit too many.
TEST(ExpFieldTest, DoublesInEachRange) {
  const Case cases[] = {
      {0.0, "00000-0"},        {-0.0, "00000-0"},       {9.9E-10, "00000-0"},
      {1E-9, "01000-7"},       {5E-9, "05000-7"},       {1.2345E-8, "12345-7"},
      {9.9999E-8, "99999-7"},  {1E-7, "01000-5"},       {2.5E-6, "25000-5"},
      {9.99994E-6, "99999-5"}, {1E-5, "01000-3"},       {3E-5, "03000-3"},
      {1.23456E-4, "12346-3"}, {1.2345E-5, "01235-3"},  {9.99994E-4, "99999-3"},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

TEST(ExpFieldTest, RangesFrom1E3UpTo1E9) {
  const Case cases[] = {
      {1E-3, "01000-1"},       {0.0123, "12300-1"},      {0.0999994, "99999-1"},
      {0.1, "01000+1"},        {0.53764, "05376+1"},     {1.5, "15000+1"},
      {9.99994, "99999+1"},    {10, "01000+3"},          {12, "01200+3"},
      {999.994, "99999+3"},    {1E3, "01000+5"},         {12345.5, "12346+5"},
      {99999.4, "99999+5"},    {1E5, "01000+7"},         {9999940, "99999+7"},
      {1E7, "01000+9"},        {5E8, "50000+9"},         {999994999, "99999+9"},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

// A single widened to a double keeps its own value, not the decimal it was written as: 1.2345E-5
// gives "01235-3" as a double, but "01234-3" as a single, which scales to just under 1234.5.
TEST(ExpFieldTest, SinglesWidenedOffTheirDecimalValues) {
  const Case cases[] = {
      {static_cast<double>(1E-9f), "00000-0"},   // 9.99999971718069E-10, below the bound
      {static_cast<double>(1E-7f), "01000-5"},   // 1.0000000116861E-07
      {static_cast<double>(1.2345E-5f), "01234-3"},  // scales to 1234.49999591685
      {static_cast<double>(1.2345E-8f), "12345-7"},
      {static_cast<double>(0.0123f), "12300-1"},     // 0.0122999995946884
      {static_cast<double>(0.53764f), "05376+1"},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

// 9.99995E-6 × 1E10 is 99999.5, which rounds to 100000. The value is then replaced by the bound
// 1E-5 and goes through the next range: × 1E8 is 1000, hence "01000-3".
TEST(ExpFieldTest, MantissaRoundingUpTo100000TakesTheNextRange) {
  const Case cases[] = {
      {static_cast<double>(1E-5f), "01000-3"},   // 9.99999974737875E-06
      {9.99995E-8, "01000-5"},  {std::nextafter(1E-7, 0.0), "01000-5"},
      {9.99995E-6, "01000-3"},  {std::nextafter(1E-5, 0.0), "01000-3"},
      {9.99995E-4, "01000-1"},  {std::nextafter(1E-3, 0.0), "01000-1"},
      {static_cast<double>(1E-3f), "01000-1"},   // the single lies above 1E-3
      {static_cast<double>(9.99999E-4f), "01000-1"},
      {0.0999995, "01000+1"},   {std::nextafter(0.1, 0.0), "01000+1"},
      {9.99995, "01000+3"},     {std::nextafter(10.0, 0.0), "01000+3"},
      {999.995, "01000+5"},     {std::nextafter(1E3, 0.0), "01000+5"},
      {99999.5, "01000+7"},     {std::nextafter(1E5, 0.0), "01000+7"},
      {9999995, "01000+9"},     {std::nextafter(1E7, 0.0), "01000+9"},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

// The zero test comes before the sign test, so a tiny negative value gets no minus sign. Otherwise
// the magnitude is formatted first: 1.161E-5 × 1E8 is 1161, "01161-3", and the sign goes in front.
TEST(ExpFieldTest, NegativeValueIsItsMagnitudeBehindAMinusSign) {
  const Case cases[] = {
      {-1.161E-5, "-01161-3"},
      {static_cast<double>(-1.1606E-5f), "-01161-3"},   // -11606-4 as typed
      {-1E-9, "-01000-7"},
      {-std::nextafter(1E-7, 0.0), "-01000-5"},         // the carry keeps the sign
      {-0.53764, "-05376+1"},
      {-5E8, "-50000+9"},
      // No sign below the zero bound.
      {-9.9E-10, "00000-0"},
      {-std::numeric_limits<double>::denorm_min(), "00000-0"},
  };
  ExpectFields(std::begin(cases), std::end(cases));
}

// 999995000 lies below 1E9, but × 1E-4 it is 99999.5 and rounds to 100000; the carry then sets the
// value to 1E9, which has no field. 999994999 scales to 99999.4999 and still fits.
TEST(ExpFieldTest, From1E9ThereIsNoFieldAndTheRunEnds) {
  for (const double argument : {1E9, 999995000.0, std::nextafter(1E9, 0.0), 1E300,
                                std::numeric_limits<double>::infinity(), -1E9, -999995000.0,
                                -1E300, -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(FatalMessageOfField(argument), "Overflow") << argument;
  }
  EXPECT_EQ(FatalMessageOfField(999994999), "");
}

TEST(ExpFieldTest, FieldIsSevenCharactersOrEightWithASign) {
  // Every magnitude from 1E-10 up to 1E9, in steps of about 0.1 %, with either sign.
  int fields = 0;
  for (double magnitude = 1E-10; magnitude < 1E9; magnitude *= 1.001) {
    for (const double argument : {magnitude, -magnitude}) {
      double scratch = argument;
      const std::string field = ExpField(scratch);
      const std::string magnitudeField = field[0] == '-' ? field.substr(1) : field;
      ASSERT_EQ(magnitudeField.size(), 7u) << argument << " gives " << field;
      EXPECT_EQ(field[0] == '-', argument < 0 && magnitudeField != "00000-0") << argument;
      // A first non-digit at index 5 means five mantissa digits, leading zeros included. Of the
      // exponent digits allowed below, 0 belongs to the zero field alone, as the ranges use odd
      // exponents.
      EXPECT_EQ(magnitudeField.find_first_not_of("0123456789"), 5u) << argument;
      EXPECT_NE(std::string("-+").find(magnitudeField[5]), std::string::npos) << argument;
      EXPECT_NE(std::string("013579").find(magnitudeField[6]), std::string::npos) << argument;
      ++fields;
    }
  }
  // Nineteen decades in steps of 0.1 % make over 43,000 magnitudes, each taken with two signs, so
  // a sweep that stopped well short fails here.
  EXPECT_GT(fields, 40000);
}

// None of these values carries to the next range; a carry would leave about 1000 in the argument,
// the next range's start after scaling.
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
      {0x1.4effa2c007ec7p-5, 0x1.3f7ac311ea8e8p+15},    // by 1E6
      {0x1.ab33fa69c9b32p+22, 0x1.1168f22f39686p+16},   // by the double nearest 1E-2
      {0x1.5577a3f1e7dcfp+29, 0x1.17bae482fea8cp+16},   // by the double nearest 1E-4
      {-0x1.ac61016b4e8cep-24, -0x1.859bbdd3b807p+16},  // with the value's sign
  };
  for (const Scaled& c : cases) {
    double scratch = c.argument;
    ExpField(scratch);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scratch), std::bit_cast<std::uint64_t>(c.stored))
        << c.argument;
  }
}

// The zero branch returns before anything is stored. Bits are compared because 0.0 == -0.0 holds,
// so a lost sign would otherwise pass unseen.
TEST(ExpFieldTest, LeavesTheArgumentAloneBelowTheZeroBound) {
  for (const double argument : {0.0, -0.0, 5E-10, -5E-10}) {
    double scratch = argument;
    ExpField(scratch);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scratch), std::bit_cast<std::uint64_t>(argument));
  }
}

}  // namespace
}  // namespace orbwrite
