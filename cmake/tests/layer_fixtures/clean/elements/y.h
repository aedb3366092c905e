#pragma once
#include "base/z.h"
