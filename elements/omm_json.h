#pragma once

#include <string>
#include <string_view>

#include "elements/omm_record.h"

namespace orbwrite {

// Orbit mean-elements records in JSON: an array of objects (or one object), each
// object a record of its keys, `where` the line its `{` stands on. A value is a
// number or a string, kept as its text as the file writes it (a number never goes
// through a binary float); true and false are kept as their words, and null or an
// empty string is a key not given. Keys the program does not read are kept like the
// others (the readers of the records look only for theirs). A UTF-8 byte-order mark
// at the start is skipped. Refused, in one line naming the file: JSON that the parser
// does not take (its message), and, naming the line, anything but an array of objects
// or one object, a value that is an object or an array, a key given twice in an object:
//   "gp.json:9: EPOCH stands twice in the record that begins at line 2"
// Each record goes to `take` as soon as its object has been read.
std::string ReadOmmJson(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take);

}  // namespace orbwrite
