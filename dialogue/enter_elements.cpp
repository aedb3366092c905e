#include "dialogue/enter_elements.h"

namespace orbwrite {

void EnterElements(Console&, std::int16_t&, ElementSet&) {}

}  // namespace orbwrite
