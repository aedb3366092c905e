#include "elements/line_checksum.h"

#include <gtest/gtest.h>

#include <string>

namespace orbwrite {
namespace {

TEST(LineChecksumTest, DigitsCountTheirValueAndMinusSignsOne) {
  struct Case {
    std::string line;
    char checkDigit;
  };
  const Case cases[] = {
      {"", '0'},
      {"1-2 A.5", '9'},
      {"+. \tUAZ", '0'},
      {"9", '9'},
      {"99", '8'},
      {"-----", '5'},
      {"0123456789", '5'},
      {"1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  123", '7'},
      {"2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  563", '0'},
      // A field grown past its columns is still summed, whatever the length.
      {std::string(1000, '9') + "-", '1'},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    AppendChecksum(line);
    EXPECT_EQ(line, c.line + c.checkDigit) << '"' << c.line << '"';
  }
}

TEST(LineChecksumTest, BytesOutsideTheDigitsAddNothing) {
  // Every byte value other than a digit or a minus sign leaves the sum at 3.
  for (int code = -128; code < 128; ++code) {
    const char c = static_cast<char>(code);
    if ((c >= '0' && c <= '9') || c == '-') continue;
    std::string line = std::string("12") + c;
    AppendChecksum(line);
    EXPECT_EQ(line.back(), '3') << "byte " << code;
  }
}

}  // namespace
}  // namespace orbwrite
