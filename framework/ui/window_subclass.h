// A window of the system's own (a message box, its buttons, a popup menu)
// gets a procedure of ours in front of its own. The procedure it replaced is
// kept in a property of the window under a name of the subclass's own, so
// that several subclasses of one window never mix, and is put back as the
// window is destroyed.
#pragma once

#include <windows.h>

namespace zelkor {

// Puts `proc` in front of the window's procedure under `name`; false (and
// nothing done) when the window is already subclassed under that name.
bool SubclassWindow(HWND window, WNDPROC proc, const wchar_t* name);

// Whether the window is subclassed under `name`.
bool IsSubclassed(HWND window, const wchar_t* name);

// Passes the message on to the procedure that `name`'s subclass replaced; at
// WM_NCDESTROY that procedure is put back first and the property removed.
LRESULT CallReplacedProc(const wchar_t* name, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zelkor
