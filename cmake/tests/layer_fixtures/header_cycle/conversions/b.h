#pragma once
#include "conversions/c.h"
