#pragma once
#include "elements/element_set_file.h"
