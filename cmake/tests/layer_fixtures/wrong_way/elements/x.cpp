#include "dialogue/y.h"
