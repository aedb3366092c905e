#pragma once

#include <string>

#include "base/fatal_error.h"

namespace orbwrite {

// For tests: the message of the fatal error that `step` raises, or "" when it returns.
template <class Step>
std::string FatalMessageOf(Step&& step) {
  try {
    step();
  } catch (const FatalError& error) {
    return error.message;
  }
  return "";
}

}  // namespace orbwrite
