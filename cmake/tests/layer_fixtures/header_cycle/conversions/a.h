#pragma once
#include "conversions/b.h"
