#pragma once

// The database layer's failure is a plain exception type of the base folder, so that the
// guarded handlers of core/base can catch it without the base depending on the data module.
#include "core/base/DbError.h"
