/*
 * Adds both edges, top and bottom, to one line's text height and returns that or rowHeight,
 * whichever is larger.
 */
#include "framework/ui/picker_height.h"

#include <windows.h>

#include <algorithm>

#include "framework/ui/control.h"

namespace zelkor {

int PickerHeight(TMiniAppControl* window, int rowHeight) {
  const int edges = 2 * (GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYBORDER));
  return std::max(rowHeight, static_cast<int>(window->TextExtent(L"H").cy) + edges);
}

}  // namespace zelkor
