#include "elements/element_set_file.h"
#include "elements/set_columns.h"
