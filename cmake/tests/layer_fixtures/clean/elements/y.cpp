#include "elements/y.h"
#include "base/z.h"
