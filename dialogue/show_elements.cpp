#include "dialogue/show_elements.h"

namespace orbwrite {

void ShowElements(Console&, const ElementSet&) {}

}  // namespace orbwrite
