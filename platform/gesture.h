// Tap-and-hold on a desktop: a right click, or a left button held still for a
// moment. The edit fields ask this when the left button goes down.
#pragma once

#include <windows.h>

namespace zelkor::platform {

inline constexpr DWORD SHRG_RETURNCMD = 0x00000001;
inline constexpr DWORD GN_CONTEXTMENU = 1000;

struct SHRGINFO {
  DWORD cbSize;
  HWND hwndClient;
  POINT ptDown;  // client coordinates of hwndClient
  DWORD dwFlags;
};

// GN_CONTEXTMENU when the button stayed down, without moving beyond the drag
// distance, for the hold time; the button's release is then taken from the
// queue so that it selects nothing. 0 when the button went up or moved first;
// the queued mouse messages are left for the caller's normal processing.
DWORD SHRecognizeGesture(const SHRGINFO* info);

// How long the button must be held (about 600 ms; tests shorten it).
void SetHoldTime(DWORD milliseconds);
DWORD GetHoldTime();

}  // namespace zelkor::platform
