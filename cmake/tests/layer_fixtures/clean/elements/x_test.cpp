#include "elements/x.h"
#include "testing/helper.h"
