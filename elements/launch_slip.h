#pragma once

#include <string>
#include <string_view>

namespace orbwrite {

// A set moved to a launch some minutes later: the same ascent from the same site at a
// later time gives the same orbit turned with the Earth, so only the epoch and the
// right ascension of the ascending node change. The arithmetic is exact, on the
// columns' own digits: no binary float on the way.

// Whether `text` is a number of minutes: an optional sign, digits with at most one
// point (a digit on one side of it at least), nothing else (no blanks, no exponent).
//   "37.5", "-1440", "+.5", "5." -> yes;   "1e3", " 5", "", "-", "1.2.3" -> no
bool IsSlipMinutes(std::string_view text);

enum class SlipRefusal {
  kNone,
  kOutsideYears,       // the moved epoch lies before 1957 or after 2056
  kUnreadableColumns,  // the epoch's columns are no YYDDD.DDDD..., or the node's no number
  kNotMinutes,         // the slip is no number of minutes (IsSlipMinutes)
};

struct MovedColumns {
  std::string epoch;   // 14 characters, YYDDD.DDDDDDDD
  std::string node;    // 8 characters, DDD.DDDD
  SlipRefusal refusal = SlipRefusal::kNone;
};

// The epoch's and the node's columns (the texts of columns 19-32 of line 1 and 18-25
// of line 2) of a launch `minutes` later (IsSlipMinutes): the epoch plus minutes/1440
// days, rounded half away from zero to 8 decimals of a day and written with its
// two-digit year (57-99: 1957-1999, 00-56: 2000-2056) and its day of the year from
// 1.00000000; the node plus 360.98564736629 degrees a day times the shift, modulo 360,
// rounded half away from zero to 4 decimals (360.0000 is 0.0000). The epoch's day
// is read as a time however far it runs (day 0.5 is the last day of the year
// before). A slip of zero gives the columns as they stand.
//   "26365.90000000", "247.4619", "1440" -> "27001.90000000", "248.4475"
MovedColumns SlipLaunch(std::string_view epochColumns, std::string_view nodeColumns, std::string_view minutes);

}  // namespace orbwrite
