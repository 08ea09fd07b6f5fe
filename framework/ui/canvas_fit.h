// How a window's content meets its client area when the font is large. The
// layouts size every control from the text height and cut rows to the width
// and height they are given; at a large font a row can then be too narrow for
// its words, and a text pane too short for its lines. Such a window is laid
// out on a wider canvas and scrolls sideways, on a taller one (its panes then
// show their lines) and scrolls downwards, and one whose controls reach below
// its client area scrolls downwards.
//
// The fit itself is TMiniAppWindow::LayOutOnCanvas and FitScrollBars
// (window.h), defined in canvas_fit.cpp beside these measures of the
// children.
#pragma once

#include <windows.h>

namespace zelkor {

// How many of the window's shown children, as they lie now (scrolled to the
// left), do not fit a canvas `width` pixels wide: one that starts left of 0
// or ends after `width`, a label or button cut short of its text, a closed
// drop-down list cut short of its widest item, a date or time picker cut
// short of the widest text it shows, and each pair of controls
// that cover each other (a group box frames others and may hold them).
int ChildrenMisfits(HWND window, int width);

// How many of the window's shown text panes (edit fields of several lines)
// show fewer than kPaneLines lines of their font.
constexpr int kPaneLines = 3;
int ShortPanes(HWND window);

// The lowest bottom edge of the window's shown children in its client
// coordinates; 0 when it has none.
int ChildrenBottom(HWND window);

// The canvas sizes tried after `size` itself (a width or a height), smallest
// first: larger by a quarter each time, up to sixteen times the size.
int NextCanvasWidth(int size, int current);

}  // namespace zelkor
