#include "elements/make_lines.h"

namespace orbwrite {

void MakeLines(const ElementSet&, std::string&, std::string&, std::string&) {}

}  // namespace orbwrite
