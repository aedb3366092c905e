#include "testing/helper.h"
#include "elements/x.h"
