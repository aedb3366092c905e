#pragma once

#include <string>
#include <string_view>

#include "elements/omm_record.h"

namespace orbwrite {

// Orbit mean-elements records in XML: an <ndm> root holding one <omm> per record, or
// one <omm> as the root, `where` the line of its <omm> tag. A record's keys are the
// elements that hold only text in body/segment/metadata, body/segment/data/meanElements
// and body/segment/data/tleParameters, their text with the blanks at its ends dropped
// (entities read as XML reads them); the omm's version attribute is its
// CCSDS_OMM_VERS. An element with no text is a key not given; other elements are
// ignored. Refused, in one line naming the file: XML that the parser does not take
// (its message, and the line where it stopped), another root, a NUL byte, a key given
// twice in a record, and a file whose elements are too many to be read within ten
// times its size. The whole file is parsed before the records go to `take`.
std::string ReadOmmXml(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take);

}  // namespace orbwrite
