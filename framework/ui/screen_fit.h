// The system places message boxes and popup menus on the desktop: a box in
// the middle of it, a cascading menu wherever the desktop has room. On the
// handheld they stay on its screen, so here they are kept inside the
// rectangle the program's windows take (the device screen on the desktop).
#pragma once

#include <windows.h>

namespace zelkor {

// The device screen on the desktop: at the corner of the window that owns the
// active window (the program's main window), of the device screen's size.
RECT DeviceScreenRect();

// Makes a message box no wider than the screen (its text wrapped again, its
// buttons centred below it) and centres it there, inside its edges.
void FitMessageBox(HWND box, const RECT& screen);

// Moves a popup menu window inside the screen as the system places it.
void InstallMenuScreenFit();

}  // namespace zelkor
