// A control that takes the keyboard focus outside the part of its window in
// view (Tab through a canvas wider or taller than the screen) is scrolled
// into view, as far as its window's bars reach.
#pragma once

#include <windows.h>

namespace zelkor {

// Installed once per thread, with the other window hooks.
void InstallFocusFollow();

}  // namespace zelkor
