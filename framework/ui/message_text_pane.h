// A message box whose text, wrapped at the screen's width, is taller than
// the screen shows that text in a read-only pane that scrolls, its buttons
// just below it, so that the box fits the screen and keeps every word.
//
// The pane never takes the focus: the box's buttons keep it, so every key
// does what it does in the system's own box (Enter, Esc, Tab, the buttons'
// letters, Ctrl+C), and the box answers as the system's box does. The pane
// scrolls with its scroll bar, the mouse wheel, and Page Up, Page Down, Home
// and End (keys a box's buttons do not use).
#pragma once

#include <windows.h>

#include <string>

namespace zelkor {

// The pane's control number in the box (no box uses it for a control).
inline constexpr int kMessageTextPaneId = 0x5A01;

// Shows `text` in a pane in place of the box's text control, `less` pixels
// shorter than that control (it keeps a few lines at least), and moves the
// buttons up and the box's bottom edge with it.
void ShowMessageTextInPane(HWND box, int less, const std::wstring& text);

}  // namespace zelkor
