// Small questions asked of a child window by the code that fits windows to
// the screen: its class name and where it lies in its parent.
#pragma once

#include <windows.h>

#include <string>

namespace zelkor {

std::wstring WindowClassOf(HWND window);
// The child's rectangle in the client coordinates of `parent`.
RECT ChildRectIn(HWND parent, HWND child);
// The height of a line of the control's font.
int FontLineHeight(HWND control);

}  // namespace zelkor
