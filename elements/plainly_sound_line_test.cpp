#include "elements/plainly_sound_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/plain_text.h"
#include "elements/line_checksum.h"
#include "elements/set_file_reader.h"

namespace orbwrite {
namespace {

// Sound lines in the usual form, their check digits made below: signs and blanks in
// each place the form lets them stand, digits or an Alpha-5 letter for the number.
const char* const kLines[][2] = {
    {"1 25544U 98067A   95123.45678901  .00012345  00000-0  12345-3 0  123",
     "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  563"},
    {"1 E8493S 23001AZ- 23001.50000000 -.00000123 +12345-7 -11606+5 0 9990",
     "2 e8493 197.5000  10.0000 1234567   9.9999   0.0001  1.00270000    4"},
    {"1 00005U          00179.78495062 +.00000023  00000-0  28098-3 0    0",
     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.8241915712345"},
};

std::string WithCheckDigit(std::string_view body) {
  std::string line(body);
  AppendChecksum(line);
  return line;
}

std::vector<SetFault> DetailedFaults(std::string_view text, int lineNumber) {
  std::vector<SetFault> faults;
  AddLineFaults({text, 2}, lineNumber, faults);
  return faults;
}

TEST(PlainlySoundLineTest, TakesSoundLinesOfTheUsualFormAsTheirLineOnly) {
  for (const auto& set : kLines) {
    for (int lineNumber : {1, 2}) {
      const std::string line = WithCheckDigit(set[lineNumber - 1]);
      EXPECT_TRUE(DetailedFaults(line, lineNumber).empty()) << line;
      EXPECT_TRUE(IsPlainlySoundLine(line, lineNumber)) << line;
      EXPECT_FALSE(IsPlainlySoundLine(line, 3 - lineNumber)) << line;
      EXPECT_FALSE(IsPlainlySoundLine(line.substr(0, 68), lineNumber));
      EXPECT_FALSE(IsPlainlySoundLine(line + "0", lineNumber));
    }
  }
  // Sound, but not in the usual form: left to the detailed check.
  const std::string blanksBehind = WithCheckDigit("2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.7212539   563");
  EXPECT_TRUE(DetailedFaults(blanksBehind, 2).empty());
  EXPECT_FALSE(IsPlainlySoundLine(blanksBehind, 2));
}

// Every column of each line, turned into each of a set of bytes, with its check digit
// as it was and made anew: a line the fast check takes is one the detailed check finds
// nothing at fault in, and a digit for a digit (the check digit made anew) is taken.
TEST(PlainlySoundLineTest, NeverTakesALineTheDetailedCheckFaults) {
  const std::string_view bytes("0159 .+-AEIOzU\t\xA0\xC2\n\r\x7F\0", 21);
  for (const auto& set : kLines) {
    for (int lineNumber : {1, 2}) {
      const std::string sound = WithCheckDigit(set[lineNumber - 1]);
      for (std::size_t column = 1; column <= sound.size(); ++column) {
        for (const char byte : bytes) {
          std::string changed = sound;
          changed[column - 1] = byte;
          const std::string anew = column < sound.size() ? WithCheckDigit(changed.substr(0, 68)) : changed;
          for (const std::string& line : {changed, anew}) {
            if (IsPlainlySoundLine(line, lineNumber)) {
              EXPECT_TRUE(DetailedFaults(line, lineNumber).empty()) << "taken: \"" << line << "\"";
            }
          }
          if (column > 1 && column < sound.size() && IsDigit(sound[column - 1]) && IsDigit(byte)) {
            EXPECT_TRUE(IsPlainlySoundLine(anew, lineNumber)) << "not taken: \"" << anew << "\"";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orbwrite
