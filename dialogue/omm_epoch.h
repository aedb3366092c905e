#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// The epoch columns of a set (YYDDD.TTTTTTTT) of an OMM EPOCH: an ISO 8601 UTC date
// and time, "YYYY-MM-DDThh:mm:ss" or "YYYY-DDDThh:mm:ss" with any fraction of the
// second and an optional "Z", from 1957 to 2056 (the two-digit years). The fraction of
// the day is rounded to eight decimals, halves away from zero, and carries into the
// next day and year; eight decimals of a day are a whole number of 864 microseconds,
// so the digits beyond the microsecond cannot change them. Nothing for any other text.
//   "2020-10-13T04:52:48.472320" -> "20287.20333880"
//   "2020-12-31T23:59:59.9999Z"  -> "21001.00000000"
//
// An epoch answer (EpochText::kAnswer) may also have a blank for the "T", lack the
// seconds, be a date alone, which is its midnight, or end in " UTC" for the "Z", as
// the summary shows a date:
//   "2026-12-26 12:25"           -> "26360.51736111"
//   "2026-12-26"                 -> "26360.00000000"
//   "2026-12-26 12:25:40 UTC"    -> "26360.51782407"
enum class EpochText { kOmmEpoch, kAnswer };
std::optional<std::string> EpochColumnsOf(std::string_view epoch, EpochText form = EpochText::kOmmEpoch);

// Whether a text begins as a date does: four digits, "-" and a digit ("2026-02-30",
// "2026-13-01"), after any blanks; whether it is a date or not.
bool ShapedLikeDate(std::string_view text);

}  // namespace orbwrite
