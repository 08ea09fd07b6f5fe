#include "platform/gesture.h"

#include <cstdlib>

namespace zelkor::platform {
namespace {
DWORD g_holdTime = 600;
}

void SetHoldTime(DWORD milliseconds) { g_holdTime = milliseconds; }
DWORD GetHoldTime() { return g_holdTime; }

DWORD SHRecognizeGesture(const SHRGINFO* info) {
  if (!info || !IsWindow(info->hwndClient)) return 0;
  HWND window = info->hwndClient;
  const int dragX = GetSystemMetrics(SM_CXDRAG);
  const int dragY = GetSystemMetrics(SM_CYDRAG);
  const DWORD start = GetTickCount();
  SetCapture(window);
  for (;;) {
    MSG m;
    // Look without taking: a release or a move is the caller's to handle.
    if (PeekMessageW(&m, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) {
      ReleaseCapture();
      return 0;
    }
    if (PeekMessageW(&m, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) {
      int x = static_cast<short>(LOWORD(m.lParam));
      int y = static_cast<short>(HIWORD(m.lParam));
      if (std::abs(x - info->ptDown.x) > dragX || std::abs(y - info->ptDown.y) > dragY) {
        ReleaseCapture();
        return 0;
      }
      PeekMessageW(&m, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);  // a jitter
      continue;
    }
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= g_holdTime) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, g_holdTime - elapsed, QS_MOUSE);
  }
  ReleaseCapture();
  // The release that follows the hold must not choose anything in the menu
  // that the hold opens.
  if (GetKeyState(VK_LBUTTON) < 0) {
    MSG m;
    while (GetMessageW(&m, window, WM_LBUTTONUP, WM_LBUTTONUP) > 0) {
      if (m.message == WM_LBUTTONUP) break;
    }
  } else {
    MSG m;
    PeekMessageW(&m, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
  }
  return GN_CONTEXTMENU;
}

}  // namespace zelkor::platform
