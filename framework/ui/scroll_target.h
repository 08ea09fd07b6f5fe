// The position a scroll code asks for, before the system clamps it into the
// bar's range: line and page steps, the released thumb, top and bottom. A
// dragged thumb (and any other code) leaves the position, so content moves
// when the thumb is released.
#pragma once

#include <windows.h>

namespace zelkor {

int ScrollTarget(const SCROLLINFO& info, WORD code);

}  // namespace zelkor
