#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "elements/omm_record.h"

namespace orbwrite {

// The fields of the CSV row that begins `bytes`, as RFC 4180 writes them: separated by
// commas, a field in double quotes holding commas, line ends and "" for a quote; the
// row ends at a line end (LF or CR LF) outside quotes, or at the end of the bytes.
// `used` is the bytes the row took, its line end included; `lines` the line ends in
// it. Blanks around an unquoted field are dropped. `refusal` is set for a quote that
// is never closed, one inside an unquoted field, or anything but a comma or the line
// end after a closing quote.
struct CsvRow {
  std::vector<std::string> fields;
  std::size_t used = 0;
  std::size_t lines = 0;
  std::string refusal;
};
CsvRow ReadCsvRow(std::string_view bytes);

// Orbit mean-elements records in CSV: a header row naming the keys, in any order, then
// one row per record, `where` its first line. Blank lines are skipped, and a UTF-8
// byte-order mark at the start. Refused, naming the line: a row with another number of
// fields than the header, a column named twice or not at all, a row that is not CSV:
//   "gp.csv:4: 16 fields, but the header names 17 columns"
// Each record goes to `take` as soon as its row has been read.
std::string ReadOmmCsv(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take);

}  // namespace orbwrite
