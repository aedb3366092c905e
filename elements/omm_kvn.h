#pragma once

#include <string>
#include <string_view>

#include "elements/omm_record.h"

namespace orbwrite {

// An orbit mean-elements message in its text form: `KEY = value` lines, each record
// beginning at its CCSDS_OMM_VERS line, so that a file may hold one message after
// another. COMMENT lines and blank lines are skipped; a value's unit in brackets at
// its end ("10.84869164 [rev/day]") is dropped, and so are the blanks around keys and
// values; a key without a value is a key not given. LF or CR LF line ends, and a
// UTF-8 byte-order mark at the start. Refused, naming the line: a line of anything
// else, a key before the first CCSDS_OMM_VERS, a key given twice in one record:
//   "gp.txt:7: EPOCH stands twice in the record that begins at line 1"
// Each record goes to `take` when the next begins or the file ends; `fileName` names
// the file in `where` and the refusal.
std::string ReadOmmKvn(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take);

}  // namespace orbwrite
