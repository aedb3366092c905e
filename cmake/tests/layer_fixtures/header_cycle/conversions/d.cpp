#include "conversions/d.h"
