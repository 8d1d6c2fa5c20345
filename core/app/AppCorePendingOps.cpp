// The smallest working forms of operations that the plan input and the
// commands call and whose full bodies belong to other concerns. Each one here
// does only what its callers rely on; the full ones replace these functions
// when they join. (None is left at present.)

#include "app/AppCore.h"
