// The position a scroll code asks for, before the system clamps it into the
// bar's range: line (of the given size) and page steps, the released thumb, top and bottom. A
// dragged thumb (and any other code) leaves the position, so content moves
// when the thumb is released.
#pragma once

#include <windows.h>

namespace zelkor {

// line: the step of SB_LINEUP and SB_LINEDOWN.
int ScrollTarget(const SCROLLINFO& info, WORD code, int line = 1);

}  // namespace zelkor
