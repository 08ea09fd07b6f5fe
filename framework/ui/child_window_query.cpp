/*
 * Asks a window for its class name, its place and its font's line height.
 */
#include "framework/ui/child_window_query.h"

namespace zelkor {

std::wstring WindowClassOf(HWND window) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return name;
}

RECT ChildRectIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // The rectangle arrives in screen coordinates; its two corners are mapped as two points.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int FontLineHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  // A failed measure leaves 0, which becomes 1.
  return metrics.tmHeight > 1 ? metrics.tmHeight : 1;
}

}  // namespace zelkor
