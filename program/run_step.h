#pragma once

#include <cstdint>

namespace orbwrite {

// The steps of the run, in order; the fatal report's address gives the number of the
// one that failed.
enum RunStep : std::uint16_t {
  kNotStarted = 0,
  kClearScreen = 1,
  kShowBanner = 2,
  kEnterElements = 3,
  kShowBlankLine = 4,
  kShowSummary = 5,
  kMakeLines = 6,
  kShowLines = 7,
  kReadFileName = 8,
  kCheckFileName = 9,
  kWriteFile = 10,
  kChangeAnswers = 11,
  kAskAboutFile = 12,
};

}  // namespace orbwrite
