#pragma once
#include "conversions/a.h"
