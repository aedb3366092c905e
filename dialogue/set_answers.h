#pragma once

#include <array>
#include <string>

#include "dialogue/element_fields.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

// The fifteen answers that type a set's values as they stand in its columns, in
// prompt order, each cut to the longest answer the line editor takes (a long title).
std::array<std::string, kElementFieldCount> AnswersFromSet(const SetInFile& set);

}  // namespace orbwrite
