#include "elements/x.h"
#include "elements/y.h"
