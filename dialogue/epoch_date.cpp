#include "dialogue/epoch_date.h"

#include <cmath>
#include <cstdint>

#include "elements/set_file_check.h"

namespace orbwrite {

namespace {

constexpr double kSecondsPerDay = 86'400;

std::string TwoDigits(unsigned value) { return std::string(1, char('0' + value / 10)) + char('0' + value % 10); }

// A count of tenths as "N.N".
std::string Tenths(std::int64_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// How long `seconds` (0 or more) is: in whole minutes while that rounds to under an
// hour, in hours while that rounds to under a day, else in days.
std::string Span(double seconds) {
  const auto minutes = std::llround(seconds / 60);
  if (minutes == 0) return "less than a minute";
  if (minutes == 1) return "1 minute";
  if (minutes < 60) return std::to_string(minutes) + " minutes";
  if (const auto hours = std::llround(seconds / 360); hours < 240) return Tenths(hours) + " hours";
  return Tenths(std::llround(seconds / (kSecondsPerDay / 10))) + " days";
}

}  // namespace

std::optional<std::string> EpochDateAndAge(std::string_view columns, std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const std::optional<double> days = EpochDays(columns);
  if (!days) return std::nullopt;
  // Eight decimals of a day are whole multiples of 0.864 seconds, never within 4 ms
  // of a half second: the double's error cannot change the second rounded to.
  const sys_seconds epoch{seconds{std::llround(*days * kSecondsPerDay)}};
  // Day 0, or a day past the year's end, is no day of the columns' year.
  const year_month_day dayAsTyped{sys_days{std::chrono::days{static_cast<int>(std::floor(*days))}}};
  if (static_cast<int>(dayAsTyped.year()) % 100 != (columns[0] - '0') * 10 + (columns[1] - '0')) return std::nullopt;
  const sys_days day = floor<std::chrono::days>(epoch);
  const year_month_day date{day};
  const hh_mm_ss time{epoch - day};
  const double age = duration<double>(now - epoch).count();
  return std::to_string(static_cast<int>(date.year())) + "-" + TwoDigits(static_cast<unsigned>(date.month())) +
         "-" + TwoDigits(static_cast<unsigned>(date.day())) + " " +
         TwoDigits(static_cast<unsigned>(time.hours().count())) + ":" +
         TwoDigits(static_cast<unsigned>(time.minutes().count())) + ":" +
         TwoDigits(static_cast<unsigned>(time.seconds().count())) + " UTC, " + Span(std::abs(age)) +
         (age >= 0 ? " before now" : " after now");
}

}  // namespace orbwrite
