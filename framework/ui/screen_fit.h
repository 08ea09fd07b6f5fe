// The system places message boxes and popup menus on the desktop: a box in
// the middle of it, a cascading menu wherever the desktop has room. On the
// handheld they stay on its screen, so here they are kept inside the
// rectangle the program's windows take (the device screen on the desktop);
// message_box_fit.h fits a box into it.
#pragma once

#include <windows.h>

#include <string>

namespace zelkor {

// The device screen on the desktop: at the corner of the window that owns the
// active window (the program's main window), of the device screen's size.
RECT DeviceScreenRect();

// A position along one axis for something `size` long: inside low..high
// where it fits, at `low` where not.
int KeptWithin(int position, int size, int low, int high);

// Whether a message box with this text, wrapped at the screen's width, keeps
// its buttons on the screen (measured in the system's message font, with
// room for the icon, the caption, the frame and a row of buttons).
bool MessageFitsScreen(const std::wstring& text);

// The size of the control's text wrapped at `width` pixels (at blanks) in
// the control's font: wider than `width` where a word is longer.
SIZE WrappedExtent(HWND control, int width);
int WrappedHeight(HWND control, int width);

// Moves a popup menu window inside the screen as the system places it.
void InstallMenuScreenFit();

}  // namespace zelkor
