// The system places message boxes and popup menus on the desktop: a box in
// the middle of it, a cascading menu wherever the desktop has room. On the
// handheld they stay on its screen, so here they are kept inside the
// rectangle the program's windows take (the device screen on the desktop).
#pragma once

#include <windows.h>

#include <string>

namespace zelkor {

// The device screen on the desktop: at the corner of the window that owns the
// active window (the program's main window), of the device screen's size.
RECT DeviceScreenRect();

// Makes a message box no wider than the screen (its text wrapped again, its
// buttons centred below it) and centres it there, inside its edges.
void FitMessageBox(HWND box, const RECT& screen);

// Whether a message box with this text, wrapped at the screen's width, keeps
// its buttons on the screen (measured in the system's message font, with
// room for the icon, the caption, the frame and a row of buttons).
bool MessageFitsScreen(const std::wstring& text);

// The text cut at a blank (or anywhere in a long word) and ended with "…"
// so that its box fits the screen; the text itself where it fits already.
std::wstring MessageFittedToScreen(const std::wstring& text);

// The size of the control's text wrapped at `width` pixels (at blanks) in
// the control's font: wider than `width` where a word is longer.
SIZE WrappedExtent(HWND control, int width);
int WrappedHeight(HWND control, int width);

// Moves a popup menu window inside the screen as the system places it.
void InstallMenuScreenFit();

}  // namespace zelkor
