// The moment at which the log book tests make their edits.
#pragma once

#include "field/log_book/visit_log_record.h"

namespace zelkor::test {

inline const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};

}  // namespace zelkor::test
