#include "testing/helper.h"
