// How a window's content meets its client area when the font is large. The
// layouts size every control from the text height and cut rows to the width
// they are given; at a large font a row can then be too narrow for its words.
// Such a window is laid out on a wider canvas and scrolls sideways, and one
// whose controls reach below its client area scrolls downwards.
#pragma once

#include <windows.h>

namespace zelkor {

// How many of the window's shown children, as they lie now (scrolled to the
// left), do not fit a canvas `width` pixels wide: one that starts left of 0
// or ends after `width`, a label or button cut short of its text, a closed
// drop-down list cut short of its widest item, and each pair of controls
// that cover each other (a group box frames others and may hold them).
int ChildrenMisfits(HWND window, int width);

// The lowest bottom edge of the window's shown children in its client
// coordinates; 0 when it has none.
int ChildrenBottom(HWND window);

// The canvas widths tried after `width` itself, narrowest first: wider by a
// quarter each time, up to sixteen times the width.
int NextCanvasWidth(int width, int current);

}  // namespace zelkor
