#pragma once
#include "elements/y.h"
