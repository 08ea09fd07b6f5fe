#include "framework/ui/screen_fit.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "framework/ui/child_window_query.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

void MoveChild(HWND child, int left, int top, int width, int height) {
  SetWindowPos(child, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Narrows the box by `less` pixels: the text wraps again, taller, and the
// buttons below it move down and share the narrower row.
void NarrowMessageBox(HWND box, int less) {
  HWND text = nullptr;
  std::vector<HWND> buttons;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The box's template holds every button; those it does not use stay hidden.
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const std::wstring kind = WindowClassOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
      buttons.push_back(child);
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      text = child;
    }
  }
  if (!text) return;
  const RECT t = ChildRectIn(box, text);
  const int width = std::max<int>(t.right - t.left - less, 40);
  const int height = std::max<int>(WrappedHeight(text, width), t.bottom - t.top);
  const int taller = height - (t.bottom - t.top);
  MoveChild(text, t.left, t.top, width, height);
  RECT client{};
  GetClientRect(box, &client);
  const int clientWidth = client.right - less;
  if (!buttons.empty()) {
    // Left to right. When the box is activated the system may not yet have
    // placed every button (a Cancel button can still lie far right, outside
    // the box), so the gap is the smallest one between neighbours.
    std::sort(buttons.begin(), buttons.end(),
              [&](HWND a, HWND b) { return ChildRectIn(box, a).left < ChildRectIn(box, b).left; });
    const RECT first = ChildRectIn(box, buttons.front());
    const int n = static_cast<int>(buttons.size());
    const int buttonWidth = first.right - first.left;
    int gap = n > 1 ? INT_MAX : 0;
    for (int i = 1; i < n; ++i) {
      const int between = ChildRectIn(box, buttons[i]).left - ChildRectIn(box, buttons[i - 1]).right;
      if (between >= 0) gap = std::min(gap, between);
    }
    if (gap == INT_MAX) gap = 8;
    // The row keeps its buttons' width where it can, else they share it.
    const int room = clientWidth - 8;
    const int each = std::min(buttonWidth, (room - (n - 1) * gap) / n);
    const int row = n * each + (n - 1) * gap;
    int x = (clientWidth - row) / 2;
    for (HWND b : buttons) {
      const RECT r = ChildRectIn(box, b);
      MoveChild(b, x, r.top + taller, each, r.bottom - r.top);
      x += each + gap;
    }
  }
  RECT outer{};
  GetWindowRect(box, &outer);
  SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left - less, outer.bottom - outer.top + taller,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Inside the screen where it fits, at the screen's left or top where not.
int Within(int position, int size, int low, int high) {
  return std::max(low, std::min(position, high - size));
}

const wchar_t kMenuProcProperty[] = L"ZelkorMenuProc";

LRESULT CALLBACK MenuFitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kMenuProcProperty));
  if (message == WM_WINDOWPOSCHANGING) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (!(pos->flags & SWP_NOMOVE) && !(pos->flags & SWP_NOSIZE)) {
      const RECT screen = DeviceScreenRect();
      pos->x = Within(pos->x, pos->cx, screen.left, screen.right);
      pos->y = Within(pos->y, pos->cy, screen.top, screen.bottom);
    }
  } else if (message == WM_NCDESTROY) {
    RemovePropW(window, kMenuProcProperty);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

HHOOK g_menuHook = nullptr;

LRESULT CALLBACK MenuCreateHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (WindowClassOf(window) == L"#32768" && !GetPropW(window, kMenuProcProperty)) {
      // Placed where it is made, or moved there later (kept by the subclass).
      CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
      if (create && create->cx > 0 && create->cy > 0) {
        const RECT screen = DeviceScreenRect();
        create->x = Within(create->x, create->cx, screen.left, screen.right);
        create->y = Within(create->y, create->cy, screen.top, screen.bottom);
      }
      const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuFitProc));
      SetPropW(window, kMenuProcProperty, reinterpret_cast<HANDLE>(previous));
    }
  }
  return CallNextHookEx(g_menuHook, code, wParam, lParam);
}

}  // namespace

SIZE WrappedExtent(HWND control, int width) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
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
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) origin = {work.left, work.top};
  if (HWND active = GetActiveWindow()) {
    RECT r{};
    if (HWND root = GetAncestor(active, GA_ROOTOWNER); root && GetWindowRect(root, &r)) origin = {r.left, r.top};
  }
  return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
}

void FitMessageBox(HWND box, const RECT& screen) {
  RECT r{};
  GetWindowRect(box, &r);
  const int screenWidth = screen.right - screen.left;
  if (r.right - r.left > screenWidth) {
    NarrowMessageBox(box, r.right - r.left - screenWidth);
    GetWindowRect(box, &r);
  }
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int x = Within(screen.left + (screenWidth - width) / 2, width, screen.left, screen.right);
  const int y = Within(screen.top + (screen.bottom - screen.top - height) / 2, height, screen.top, screen.bottom);
  SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MessageFitsScreen(const std::wstring& text) {
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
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
  RECT r{0, 0, std::max(width, 40), 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  const int buttonRow = 2 * tm.tmHeight + 8;
  const int room = screen.height - frameY - GetSystemMetrics(SM_CYCAPTION) - buttonRow - 3 * margin;
  return r.bottom <= room;
}

std::wstring MessageFittedToScreen(const std::wstring& text) {
  if (MessageFitsScreen(text)) return text;
  // The longest start that fits, found by halving.
  size_t low = 0, high = text.size();
  while (low + 1 < high) {
    const size_t middle = (low + high) / 2;
    if (MessageFitsScreen(text.substr(0, middle) + L"\u2026")) {
      low = middle;
    } else {
      high = middle;
    }
  }
  size_t cut = low;
  const size_t blank = text.find_last_of(L" \r\n\t", cut);
  if (blank != std::wstring::npos && blank > cut / 2) cut = blank;
  // A pair of surrogates stays whole.
  if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
  return text.substr(0, cut) + L"\u2026";
}

void InstallMenuScreenFit() {
  if (!g_menuHook) g_menuHook = SetWindowsHookExW(WH_CBT, &MenuCreateHook, nullptr, GetCurrentThreadId());
}

}  // namespace zelkor
