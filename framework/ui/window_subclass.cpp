/*
 * Chains window procedures through window properties: the property set on subclassing serves both
 * as the mark that a name is taken and as the address to call on.
 */
#include "framework/ui/window_subclass.h"

namespace zelkor {

bool SubclassWindow(HWND window, WNDPROC proc, const wchar_t* name) {
  if (!window || IsSubclassed(window, name)) return false;
  const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  SetPropW(window, name, reinterpret_cast<HANDLE>(previous));
  return true;
}

bool IsSubclassed(HWND window, const wchar_t* name) { return GetPropW(window, name) != nullptr; }

LRESULT CallReplacedProc(const wchar_t* name, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, name));
  // The replaced procedure was read above, before the property goes, so WM_NCDESTROY itself still
  // reaches it below.
  if (message == WM_NCDESTROY) {
    RemovePropW(window, name);
    if (previous) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace zelkor
