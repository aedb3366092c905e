/*
 * Turns the text of a UTC date and time into the epoch columns, by cutting off the zone, reading
 * the date as a day of the year, and counting the time in whole microseconds. Integer arithmetic
 * then rounds that count to steps of 1E-8 day and carries a full day onward. Digits reports
 * unreadable text as -1, which the range checks refuse along with values out of range.
 */
#include "dialogue/omm_epoch.h"

#include <cstdint>

#include "base/plain_text.h"

namespace orbwrite {

namespace {

// The range spans exactly a hundred years, so each two-digit year stands for one year only.
constexpr int kFirstYear = 1957;
constexpr int kLastYear = 2056;
constexpr std::int64_t kMicrosecondsPerDay = 86'400'000'000;
constexpr std::int64_t kMicrosecondsPerStep = kMicrosecondsPerDay / 100'000'000;   // 1E-8 day
// The step must divide the day exactly, or the rounding and the carry would both be off.
static_assert(kMicrosecondsPerStep * 100'000'000 == kMicrosecondsPerDay);

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// The month indexes the table, so it must already be known to be from 1 to 12.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The number of `width` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t width) {
  if (text.size() < at + width || !AllDigits(text.substr(at, width))) return -1;
  int value = 0;
  for (const char c : text.substr(at, width)) value = value * 10 + (c - '0');
  return value;
}

std::string ZeroPadded(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

}  // namespace

std::optional<std::string> EpochColumnsOf(std::string_view epoch, EpochText form) {
  std::string_view text = TrimmedView(epoch);
  const bool answer = form == EpochText::kAnswer;
  // An answer may end in " UTC", as the summary shows an epoch's date.
  if (answer && text.ends_with(" UTC")) {
    text.remove_suffix(4);
  } else if (text.ends_with('Z')) {
    text.remove_suffix(1);
  }
  // The year's range is checked only at the end, because a carry can still change the year.
  int year = Digits(text, 0, 4);
  if (year < 0 || text.size() < 5 || text[4] != '-') return std::nullopt;
  // The date: month and day, or the day of the year.
  int day = 0;
  // Where the time begins: 10 after a month and day, 8 after a day of the year.
  std::size_t at = 0;
  if (text.size() > 7 && text[7] == '-') {
    const int month = Digits(text, 5, 2);
    const int dayOfMonth = Digits(text, 8, 2);
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > DaysInMonth(year, month)) return std::nullopt;
    // For 2020-10-13 the nine months before October have 274 days, and 13 more make day 287.
    for (int before = 1; before < month; ++before) day += DaysInMonth(year, before);
    day += dayOfMonth;
    at = 10;
  } else {
    day = Digits(text, 5, 3);
    if (day < 1 || day > DaysInYear(year)) return std::nullopt;
    at = 8;
  }
  // An answer's date alone is its midnight; its time may lack the seconds.
  int hour = 0, minute = 0, second = 0;
  std::string_view fraction;
  if (!answer || text.size() > at) {
    // Six characters are the least a time can have: the separator and "hh:mm".
    if (text.size() < at + 6 || (text[at] != 'T' && !(answer && text[at] == ' ')) || text[at + 3] != ':') {
      return std::nullopt;
    }
    hour = Digits(text, at + 1, 2);
    minute = Digits(text, at + 4, 2);
    const bool seconds = text.size() > at + 6;
    if (!seconds && !answer) return std::nullopt;
    if (seconds) {
      if (text.size() < at + 9 || text[at + 6] != ':') return std::nullopt;
      second = Digits(text, at + 7, 2);
      fraction = text.substr(at + 9);
    }
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (!fraction.empty()) {
    if (fraction.front() != '.' || !AllDigits(fraction.substr(1))) return std::nullopt;
    fraction.remove_prefix(1);
  }
  // A day has 86,400,000,000 microseconds, more than 32 bits hold.
  std::int64_t micro = ((std::int64_t{hour} * 60 + minute) * 60 + second) * 1'000'000;
  std::int64_t scale = 100'000;
  for (std::size_t i = 0; i < fraction.size() && i < 6; ++i, scale /= 10) micro += (fraction[i] - '0') * scale;
  // Halves away from zero: a half step is a whole number of microseconds, so what
  // lies beyond the microsecond never reaches it.
  std::int64_t steps = (2 * micro + kMicrosecondsPerStep) / (2 * kMicrosecondsPerStep);
  // A full day of steps would need a ninth digit, so it becomes midnight of the next day.
  if (steps == kMicrosecondsPerDay / kMicrosecondsPerStep) {
    steps = 0;
    if (++day > DaysInYear(year)) {
      day = 1;
      ++year;
    }
  }
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  // 04:52:48.472320 is 17,568,472,320 microseconds, or 20,333,880 steps of 864, which gives
  // ".20333880".
  return ZeroPadded(year % 100, 2) + ZeroPadded(day, 3) + "." + ZeroPadded(steps, 8);
}

bool ShapedLikeDate(std::string_view text) {
  const std::string_view typed = TrimmedView(text);
  return Digits(typed, 0, 4) >= 0 && typed.size() > 5 && typed[4] == '-' && AllDigits(typed.substr(5, 1));
}

}  // namespace orbwrite
