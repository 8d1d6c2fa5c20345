#pragma once

// The name of a file beside a target that will replace it when complete: the
// target's name followed by the suffix, the name shortened (at the start of a
// character) so that the whole stays within the 255 bytes a file name may
// have. A target whose own name is that long can still be saved.

#include "foundation/hmString.h"

CHmString HM_SiblingName(const CHmString& target, const CHmString& suffix);
