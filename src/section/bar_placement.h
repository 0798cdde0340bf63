// Bar and strand placement stands in core (core/bar_placement.h), where the readers and the
// section computation both reach it; this header passes it on to code that names it here.
#pragma once

#include "core/bar_placement.h"
