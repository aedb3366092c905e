#include <string>
#include "testing/helper.h"
