#pragma once
#include "elements/x.h"
