#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbwrite {

// The check of a whole file of element sets: every fault of every set, and of the
// lines between them, found in one pass that goes on past each fault, so that one run
// names them all.

// A fault the check finds: the line of the file (from 1), the first column of the
// field at fault (1 for a fault of the whole line; columns count after a byte-order
// mark, as the reader counts them), what is wrong, and where the set it belongs to
// begins in the file (SetInFile::begin), kNoSet for a line of no set.
inline constexpr std::size_t kNoSet = static_cast<std::size_t>(-1);
struct SetFileFault {
  std::size_t line = 0;
  std::size_t column = 1;
  std::string text;
  std::size_t setBegin = kNoSet;
};

// A set whose epoch lies more than `days` before `now` is a fault.
struct EpochAgeLimit {
  double days = 0;
  std::chrono::system_clock::time_point now;
};

// Finds, and hands to `take` in the order of lines and columns:
// - in each line: a byte-order mark, tabs, non-breaking spaces (UTF-8 C2 A0 and a lone
//   A0 byte) and carriage returns that end no line (the first of each kind in the
//   line, with how many it holds); a line end of the other kind than the file's first
//   (LF and CR LF in one file), once;
// - the lines that belong to no set ("text between sets"): the reader then takes up
//   again at the next line that can begin a set;
// - in each set, every fault of FaultsOfSet (set_file_reader.h), a line 1 or 2 whose
//   column 1 holds another number (known by the blank columns of its kind), and a
//   title that reads as a set's line;
// - between sets: a catalogue number that stands twice (naming the first set's line
//   1, and its name when the two names differ: one number under two names), and with
//   `maxAge` an epoch older than it allows. One name under several numbers is no fault:
//   catalogues name many pieces of debris alike.
// The file is read as the SetFileReader reads it (blank lines do not count, nor the
// blanks at a line's end).
//   "1 00005U ... 0    07\n2 00005 ...\n" -> {1, 69, "column 69 of line 1 is the check
//                                           digit 7, but the line's digits give 6", 0}
void FindSetFileFaults(std::string_view bytes, const std::optional<EpochAgeLimit>& maxAge,
                       const std::function<void(const SetFileFault&)>& take);

// The fault of an epoch (line 1's columns 19-32) older than `limit` allows, as
// FindSetFileFaults names it; empty when it is not, or cannot be read as a date.
//   "00179.78495062" -> "the epoch 00179.78495062 is 8252.71 days old"
std::string EpochAgeFault(std::string_view columns, const EpochAgeLimit& limit);

// The faults of FindSetFileFaults, all at once.
std::vector<SetFileFault> SetFileFaults(std::string_view bytes,
                                        const std::optional<EpochAgeLimit>& maxAge = std::nullopt);

// How many sets of the file have one fault or more (of FindSetFileFaults, without an
// age limit), the set that begins at `skippedSetBegin` not counted.
std::size_t SetsWithFaults(std::string_view bytes, std::size_t skippedSetBegin);

// The epoch in line 1's columns 19-32, YYDDD.DDDDDDDD (years 57-99 are 19YY, 00-56
// 20YY; day 1.0 is the year's first midnight), as days since 1970-01-01 00:00 UTC;
// nothing when the columns hold another text.
//   "70001.50000000" -> 0.5        "00001.00000000" -> 10957
std::optional<double> EpochDays(std::string_view columns);

}  // namespace orbwrite
