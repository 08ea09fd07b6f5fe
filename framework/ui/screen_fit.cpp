/*
 * Keeps popup menus on the device screen and measures text for boxes and controls. A hook on this
 * thread sees each menu window being created, corrects its first position and subclasses it, so
 * that later moves are corrected too. Both paths use DeviceScreenRect for the limits and
 * KeptWithin for each axis. The measuring functions let DrawTextW compute a wrapped size without
 * drawing.
 */
#include "framework/ui/screen_fit.h"

#include <algorithm>
#include <string>

#include "framework/ui/box_shown_text.h"
#include "framework/ui/child_window_query.h"
#include "framework/ui/window_subclass.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

const wchar_t kMenuSubclass[] = L"ZelkorMenuProc";

LRESULT CALLBACK MenuFitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    // Position and size are both needed: under SWP_NOMOVE or SWP_NOSIZE the matching fields are
    // ignored by the system and may hold anything.
    if (!(pos->flags & SWP_NOMOVE) && !(pos->flags & SWP_NOSIZE)) {
      const RECT screen = DeviceScreenRect();
      pos->x = KeptWithin(pos->x, pos->cx, screen.left, screen.right);
      pos->y = KeptWithin(pos->y, pos->cy, screen.top, screen.bottom);
    }
  }
  return CallReplacedProc(kMenuSubclass, window, message, wParam, lParam);
}

HHOOK g_menuHook = nullptr;

LRESULT CALLBACK MenuCreateHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    // #32768 is the system's class for popup menus. The second test keeps a window from being
    // subclassed twice.
    if (WindowClassOf(window) == L"#32768" && !IsSubclassed(window, kMenuSubclass)) {
      // Placed where it is made, or moved there later (kept by the subclass).
      CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
      // A menu created without a size cannot be fitted yet; the subclass does it once the size is
      // set.
      if (create && create->cx > 0 && create->cy > 0) {
        const RECT screen = DeviceScreenRect();
        create->x = KeptWithin(create->x, create->cx, screen.left, screen.right);
        create->y = KeptWithin(create->y, create->cy, screen.top, screen.bottom);
      }
      SubclassWindow(window, &MenuFitProc, kMenuSubclass);
    }
  }
  return CallNextHookEx(g_menuHook, code, wParam, lParam);
}

}  // namespace

SIZE WrappedExtent(HWND control, int width) {
  const int length = GetWindowTextLengthW(control);
  // One extra character makes room for the terminator, which the resize below cuts off again.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  // DT_CALCRECT only updates r. DT_NOPREFIX measures an ampersand as a character instead of an
  // underline mark.
  DrawTextW(dc, text.c_str(), length, &r, DT_WORDBREAK | DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right, r.bottom};
}

int WrappedHeight(HWND control, int width) { return WrappedExtent(control, width).cy; }

RECT DeviceScreenRect() {
  const platform::DeviceScreenSize size = platform::GetDeviceScreen();
  POINT origin{0, 0};
  RECT work{};
  // The work area's corner is the fallback for when no window is active or its root owner has no
  // readable rectangle.
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) origin = {work.left, work.top};
  if (HWND active = GetActiveWindow()) {
    RECT r{};
    if (HWND root = GetAncestor(active, GA_ROOTOWNER); root && GetWindowRect(root, &r)) origin = {r.left, r.top};
  }
  return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
}

// In 0..240, a size of 100 at 200 moves to 140. A size of 300 gives -60, which the outer max
// raises to 0, so the start stays visible.
int KeptWithin(int position, int size, int low, int high) { return std::max(low, std::min(position, high - size)); }

bool MessageFitsScreen(const std::wstring& text) {
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Without the metrics nothing can be measured, and the text counts as fitting.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return true;
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Margins as generous as any system draws them: the measure errs towards
  // a shorter text, never towards a box taller than the screen.
  const int margin = 2 * tm.tmAveCharWidth + 8;
  const int frameX = 2 * GetSystemMetrics(SM_CXFIXEDFRAME), frameY = 2 * GetSystemMetrics(SM_CYFIXEDFRAME);
  const int width = screen.width - frameX - GetSystemMetrics(SM_CXICON) - 3 * margin;
  // The floor of 40 keeps the wrapping width positive on a very narrow screen.
  RECT r{0, 0, std::max(width, 40), 0};
  const std::wstring shown = BoxShownText(dc, text, r.right);
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_WORDBREAK | DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  const int buttonRow = 2 * tm.tmHeight + 8;
  const int room = screen.height - frameY - GetSystemMetrics(SM_CYCAPTION) - buttonRow - 3 * margin;
  return r.bottom <= room;
}

void InstallMenuScreenFit() {
  // Limited to the calling thread, which therefore has to be the one that opens the menus. A
  // failed attempt leaves the handle null, so a later call tries again.
  if (!g_menuHook) g_menuHook = SetWindowsHookExW(WH_CBT, &MenuCreateHook, nullptr, GetCurrentThreadId());
}

}  // namespace zelkor
