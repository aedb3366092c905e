#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// The epoch of a set's columns (YYDDD.DDDDDDDD, EpochDays) as a UTC date and time to
// the nearest second, and how far it lies from `now`: in whole minutes while that rounds
// to under an hour, in hours with one decimal while that rounds to under a day, else
// in days with one decimal.
// Nothing for columns that are no day of their year.
//   "26360.51782550", now 2026-12-29 06:00 UTC -> "2026-12-26 12:25:40 UTC, 2.7 days before now"
//   the same epoch, now 2026-12-26 10:00 UTC  -> "2026-12-26 12:25:40 UTC, 2.4 hours after now"
std::optional<std::string> EpochDateAndAge(std::string_view columns, std::chrono::system_clock::time_point now);

}  // namespace orbwrite
