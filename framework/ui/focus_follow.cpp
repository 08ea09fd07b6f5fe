#include "framework/ui/focus_follow.h"

#include "framework/ui/window.h"

namespace zelkor {
namespace {

HHOOK g_focusHook = nullptr;

LRESULT CALLBACK FocusHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SETFOCUS && wParam) {
    // The focus moves once the hook returns: the window scrolls afterwards.
    const HWND gaining = reinterpret_cast<HWND>(wParam);
    if (HWND root = GetAncestor(gaining, GA_ROOT); root && root != gaining) {
      PostMessageW(root, WM_MINIAPP_SHOW_FOCUS, wParam, 0);
    }
  }
  return CallNextHookEx(g_focusHook, code, wParam, lParam);
}

}  // namespace

void InstallFocusFollow() {
  if (!g_focusHook) g_focusHook = SetWindowsHookExW(WH_CBT, &FocusHook, nullptr, GetCurrentThreadId());
}

}  // namespace zelkor
